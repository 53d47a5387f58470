#pragma once
#include <memory>

#include "engine/ui/cpu/CListBase.h"
#include "game/module/cardGroup/DeckData.h"
#include "platform/Json.h"

namespace zentrove {

class CardGroupUint;

// A deck as a grid of small faces, four a row and two rows in view; a longer
// deck scrolls down. Its data is the deck's content list: owned-card records
// (UserCardUtil::toDataProvider) and empty slots.
class CardGroupList : public CListBase {
public:
    static constexpr int VIEW_WIDTH = 800;
    static constexpr int VIEW_HEIGHT = 430;
    static constexpr int COLUMNS = 4;
    static constexpr int CELL_WIDTH = 185;
    static constexpr int CELL_HEIGHT = 210;
    static constexpr int COLUMN_GAP = 5;
    static constexpr int ROW_GAP = 0;
    static constexpr int RECYCLED_CELLS = 12;

    // The deck's records become the grid's items, in deck order.
    explicit CardGroupList(const DeckData& deck);
    // The items themselves (the arena deck view builds them from card ids).
    explicit CardGroupList(std::shared_ptr<Json> content);
    std::string className() const override { return "CardGroupList"; }

    void init() override;
    // New items; shown at the next reload.
    void setContent(std::shared_ptr<Json> content);
    const std::shared_ptr<Json>& content() const { return _content; }
    void reload();
    void scrollToFirst(int ms = 100);
    // The cell drawing that item, while it is in view.
    CardGroupUint* cellAt(int index) const;

private:
    std::shared_ptr<Json> _content;
};

}  // namespace zentrove
