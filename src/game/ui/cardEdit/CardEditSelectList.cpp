#include "game/ui/cardEdit/CardEditSelectList.h"

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/ui/cardEdit/CardEditSelectUnit.h"

namespace zentrove {

CardEditSelectList::CardEditSelectList(std::shared_ptr<Json> items)
    : CListBase("CardEditSelectList"),
      _items(items && items->is_array() ? std::move(items) : std::make_shared<Json>(Json::array())) {}

void CardEditSelectList::init() {
    // Direction 2 with one cell a row: a single column scrolling up and down.
    _scrollBox =
        std::make_shared<CReuseScrollGrid>(VIEW_WIDTH, VIEW_HEIGHT, 2, 1, CELL_WIDTH, CELL_HEIGHT, GAP_X, GAP_Y, true);
    _scrollBox->itemRenderClass = [] { return std::make_shared<CardEditSelectUnit>(); };
    _scrollBox->initReuseItem(POOL_SIZE);
    _scrollBox->dataProvider = _items;
}

}  // namespace zentrove
