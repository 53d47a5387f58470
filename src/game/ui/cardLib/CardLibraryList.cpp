/*
 * Sets up a one-column reuse grid over a JSON array of cards, so that a long library is drawn by a
 * small set of recycled rows. The number of rows is settled once, from the items given at
 * construction.
 */
#include "game/ui/cardLib/CardLibraryList.h"

#include <algorithm>
#include <utility>

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/ui/cardLib/CardLibraryUnit.h"

namespace zentrove {

// Null or non-array items become an empty array. _rows is computed from _items, so _items must
// stay declared first.
CardLibraryList::CardLibraryList(std::shared_ptr<Json> items)
    : CListBase("CardLibraryList"),
      _items(items && items->is_array() ? std::move(items) : std::make_shared<Json>(Json::array())),
      _rows(rowsFor(_items->size())) {}

// 3 cards give 4 rows, 10 give 10 and 40 give 25.
int CardLibraryList::rowsFor(size_t cards) { return static_cast<int>(std::clamp<size_t>(cards, MIN_ROWS, MAX_ROWS)); }

void CardLibraryList::init() {
    // Direction 2 with one row a line: a single column scrolling up and down, rows without gaps.
    _scrollBox = std::make_shared<CReuseScrollGrid>(VIEW_WIDTH, VIEW_HEIGHT, 2, 1, ROW_WIDTH, ROW_HEIGHT, 0, 0, true);
    _scrollBox->itemRenderClass = [] { return std::make_shared<CardLibraryUnit>(); };
    _scrollBox->initReuseItem(_rows);
    _scrollBox->dataProvider = _items;
}

// Null before init, and for an item that no visible row draws.
CardLibraryUnit* CardLibraryList::rowAt(int index) const {
    if (!_scrollBox) return nullptr;
    for (const auto& unit : _scrollBox->units()) {
        auto* row = dynamic_cast<CardLibraryUnit*>(unit.get());
        if (row && row->index() == index && row->visible()) return row;
    }
    return nullptr;
}

}  // namespace zentrove
