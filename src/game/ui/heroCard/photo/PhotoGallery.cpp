/*
 * Shows the portraits as a row in a reuse grid and moves it on request. init must have built the
 * grid before scrollToIndex has any effect.
 */
#include "game/ui/heroCard/photo/PhotoGallery.h"

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/heroCard/photo/CardHeroPhotoItem.h"

namespace zentrove {

PhotoGallery::PhotoGallery(std::shared_ptr<CHeroCardInfo> info, std::shared_ptr<CAccountInfo> account, Json faces)
    : CListBase("PhotoGallery"),
      _info(std::move(info)),
      _account(std::move(account)),
      _faces(std::make_shared<Json>(faces.is_array() ? std::move(faces) : Json::array())) {
    // Only the arrows move it: no finger reaches the strip.
    setMouseChildren(false);
    setMouseEnabled(false);
}

void PhotoGallery::init() {
    // Direction 1 with one cell a column: a single row scrolling sideways.
    _scrollBox =
        std::make_shared<CReuseScrollGrid>(VIEW_WIDTH, VIEW_HEIGHT, 1, 1, VIEW_WIDTH, VIEW_HEIGHT, GAP, GAP, false);
    _scrollBox->itemRenderClass = [] { return std::make_shared<CardHeroPhotoItem>(); };
    // Set up after the item class, which supplies the cells for the pool.
    _scrollBox->initReuseItem(POOL_SIZE);
    _scrollBox->SetActive(false);
    // The grid shares the gallery's list by pointer rather than getting a copy.
    _scrollBox->dataProvider = _faces;
}

void PhotoGallery::scrollToIndex(int index, int ms) {
    // Negative values are turned away before the cast, which would make -1 a huge unsigned index.
    if (!_scrollBox || index < 0) return;
    _scrollBox->scrollToIndex(static_cast<unsigned>(index), 0, ms);
}

}  // namespace zentrove
