#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListBase.h"
#include "platform/Json.h"

namespace zentrove {

// The deck editor's strip of spare cards: one column of 124 x 130 cells in a
// 138 x 560 window, five pool cells, scrolled by dragging. The items are the
// screen's list (grid data-provider entries of owned-card records), changed
// in place by the screen.
class CardEditSelectList : public CListBase {
public:
    static constexpr int VIEW_WIDTH = 138;
    static constexpr int VIEW_HEIGHT = 560;
    static constexpr int CELL_WIDTH = 124;
    static constexpr int CELL_HEIGHT = 130;
    static constexpr int GAP_X = 0;
    static constexpr int GAP_Y = 10;
    static constexpr int POOL_SIZE = 5;

    explicit CardEditSelectList(std::shared_ptr<Json> items);
    std::string className() const override { return "CardEditSelectList"; }

    void init() override;

private:
    std::shared_ptr<Json> _items;
};

}  // namespace zentrove
