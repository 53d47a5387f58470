/*
 * Shows a JSON array of card and slot items in a scrolling grid of reused cells. The constructor
 * or setContent stores the array, init hands it to the scroll box, and reload makes the box draw
 * it. Before init there is no scroll box, so setContent only stores the array and reload and
 * scrollToFirst do nothing.
 */
#include "game/ui/cardGroup/CardGroupList.h"

#include <utility>

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/ui/cardGroup/CardGroupUint.h"

namespace zentrove {

CardGroupList::CardGroupList(const DeckData& deck) : CardGroupList(UserCardUtil::toDataProvider(deck.cards)) {}

CardGroupList::CardGroupList(std::shared_ptr<Json> content)
    : CListBase("CardGroupList"), _content(content ? std::move(content) : std::make_shared<Json>(Json::array())) {}

void CardGroupList::init() {
    // Direction 2: rows added downward, scrolling vertically with bounce.
    _scrollBox = std::make_shared<CReuseScrollGrid>(VIEW_WIDTH, VIEW_HEIGHT, 2, COLUMNS, CELL_WIDTH, CELL_HEIGHT,
                                                    COLUMN_GAP, ROW_GAP, true);
    _scrollBox->itemRenderClass = [] { return std::make_shared<CardGroupUint>(); };
    _scrollBox->initReuseItem(RECYCLED_CELLS);
    _scrollBox->dataProvider = _content;
}

void CardGroupList::setContent(std::shared_ptr<Json> content) {
    _content = content ? std::move(content) : std::make_shared<Json>(Json::array());
    if (_scrollBox) _scrollBox->dataProvider = _content;
}

void CardGroupList::reload() {
    if (_scrollBox) _scrollBox->reload();
}

void CardGroupList::scrollToFirst(int ms) {
    if (_scrollBox) _scrollBox->scrollToIndex(0, 0, ms);
}

// Cells are reused for other items while scrolling, so the match is made on the index a cell
// carries now, and hidden cells are skipped. An item out of view gives null.
CardGroupUint* CardGroupList::cellAt(int index) const {
    if (!_scrollBox) return nullptr;
    for (const auto& unit : _scrollBox->units()) {
        auto* cell = dynamic_cast<CardGroupUint*>(unit.get());
        if (cell && cell->index() == index && cell->visible()) return cell;
    }
    return nullptr;
}

}  // namespace zentrove
