#pragma once
#include <vector>

#include "engine/ui/func/IDestroyable.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// A grid of equal cells in rows or columns of fixCount cells. It holds the
// renderers (units, in slot order) and the cell of every item (bounds); its
// size is the extent of the cells, never what it draws.
class CReuseGrid : public platform::display::Sprite, public IDestroyable {
public:
    using Rectangle = platform::display::Rectangle;

    CReuseGrid(int dir, int count, int itemWidth = 50, int itemHeight = 50, int xgap = 50, int ygap = 50,
               int paddingLeft = 0, int paddingTop = 0);
    std::string className() const override { return "CReuseGrid"; }

    void addUnit(const platform::display::DisplayObjectPtr& data, bool refresh = true);
    void removeUnit(const platform::display::DisplayObjectPtr& data, bool refresh = false, bool ifdestroy = true);
    int width() const { return totalWidth; }
    int height() const { return totalHeight; }
    platform::display::Point getItemPositionByIndex(int index) const;
    void updateLayout();
    void clearAllUnits();
    void destroy() override;
    int itemNum() const { return _itemNum; }
    void setItemNum(int value);
    // The cell of an item, or none when it has no cell.
    const Rectangle* cellOf(int index) const;

    int paddingLeft = 0;
    int paddingTop = 0;
    int itemWidth = 50;
    int itemHeight = 50;
    int xGap = 50;
    int yGap = 50;
    int nextX = 0;
    int nextY = 0;
    int totalWidth = 0;
    int totalHeight = 0;
    std::vector<platform::display::DisplayObjectPtr> units;
    // By item index: items are laid out from 0 without holes.
    std::vector<Rectangle> bounds;
    int fixCount = 1;
    int fixDirection = 1;

private:
    int _itemNum = 0;
};

}  // namespace zentrove
