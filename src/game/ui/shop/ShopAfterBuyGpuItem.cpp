/*
 * Shows one card as a reduced face in a list that reuses its items. The face and its tap
 * subscription are made on the first object data; later data just redraws the same face.
 */
#include "game/ui/shop/ShopAfterBuyGpuItem.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/gpu/QELList.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardViewGpu.h"
#include "platform/ui/Button.h"

namespace zentrove {

ShopAfterBuyGpuItem::ShopAfterBuyGpuItem() {
    setName("ShopAfterBuyGpuItem");
    // The list lays the renderers out by the size they report before their first drawing.
    setItemWidth(FACE_WIDTH * SCALE);
    // 291 x 437 at 0.72 gives 209.52 x 314.64.
    setItemHeight(FACE_HEIGHT * SCALE);
}

ShopAfterBuyGpuItem::~ShopAfterBuyGpuItem() = default;

void ShopAfterBuyGpuItem::refreshData() {
    // Data that is not an object leaves the last drawn face as it was.
    if (!data().is_object()) return;
    if (!_face) {
        _face = std::make_shared<CardViewGpu>();
        _face->setScaleX(SCALE);
        _face->setScaleY(SCALE);
        addChild(_face);
        if (const auto& button = _face->clickLayer())
            _tap = {*button, platform::ui::Button::TRIGGERED, platform::listener([this] { onTap(); })};
    }
    _face->refreshWithData(Card::fromJson(data()));
}

void ShopAfterBuyGpuItem::onTap() {
    // A touch that ends while the list is moving belongs to the scroll, so no details open.
    if (auto* list = dynamic_cast<QELList*>(owner()); list && list->isScrolling()) return;
    if (!data().is_object()) return;
    CEngine::enterModule(CARD_SHOW, {{"card", data()}});
}

}  // namespace zentrove
