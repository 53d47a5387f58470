#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListBase.h"
#include "platform/Json.h"

namespace zentrove {

// The deck editor's deck grid: rows of four 185 x 209 cells in an 800 x 430
// window, twelve pool cells, scrolled by dragging. The items are the deck's
// cards (grid data-provider entries) followed by empty-slot entries.
class CardEditDeckList : public CListBase {
public:
    static constexpr int VIEW_WIDTH = 800;
    static constexpr int VIEW_HEIGHT = 430;
    static constexpr int COLUMNS = 4;
    static constexpr int CELL_WIDTH = 185;
    static constexpr int CELL_HEIGHT = 209;
    static constexpr int GAP_X = 2;
    static constexpr int GAP_Y = 1;
    static constexpr int POOL_SIZE = 12;

    explicit CardEditDeckList(std::shared_ptr<Json> items);
    std::string className() const override { return "CardEditDeckList"; }

    void init() override;

private:
    std::shared_ptr<Json> _items;
};

}  // namespace zentrove
