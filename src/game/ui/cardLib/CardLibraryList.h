#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListBase.h"
#include "platform/Json.h"

namespace zentrove {

class CardLibraryUnit;

// The card library's list: one wide row per owned card in a 960 x 460 window
// that scrolls up and down. Its items are owned-card records
// (UserCardUtil::toDataProvider); the library replaces them through the grid.
class CardLibraryList : public CListBase {
public:
    static constexpr int VIEW_WIDTH = 960;
    static constexpr int VIEW_HEIGHT = 460;
    static constexpr int ROW_WIDTH = 960;
    static constexpr int ROW_HEIGHT = 137;
    static constexpr int MIN_ROWS = 4;
    static constexpr int MAX_ROWS = 25;

    explicit CardLibraryList(std::shared_ptr<Json> items);
    std::string className() const override { return "CardLibraryList"; }

    void init() override;
    // Recycled rows for that many cards.
    static int rowsFor(size_t cards);
    // The row drawing that item, while it is in view.
    CardLibraryUnit* rowAt(int index) const;

private:
    std::shared_ptr<Json> _items;
    int _rows;
};

}  // namespace zentrove
