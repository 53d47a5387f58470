/*
 * Sets up the dragging grid that shows the deck's items through CardEditDeckUnit cells.
 */
#include "game/ui/cardEdit/CardEditDeckList.h"

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/ui/cardEdit/CardEditDeckUnit.h"

namespace zentrove {

// The array is shared with the caller, not copied. Null or a non-array value is replaced by a new
// empty array, which the caller has no handle on.
CardEditDeckList::CardEditDeckList(std::shared_ptr<Json> items)
    : CListBase("CardEditDeckList"),
      _items(items && items->is_array() ? std::move(items) : std::make_shared<Json>(Json::array())) {}

void CardEditDeckList::init() {
    // Direction 2: rows of four, filled left to right, scrolling up and down.
    _scrollBox = std::make_shared<CReuseScrollGrid>(VIEW_WIDTH, VIEW_HEIGHT, 2, COLUMNS, CELL_WIDTH, CELL_HEIGHT, GAP_X,
                                                    GAP_Y, true);
    _scrollBox->itemRenderClass = [] { return std::make_shared<CardEditDeckUnit>(); };
    _scrollBox->initReuseItem(POOL_SIZE);
    _scrollBox->dataProvider = _items;
}

}  // namespace zentrove
