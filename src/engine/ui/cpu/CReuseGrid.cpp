/*
 * Lays out equal cells for a number of items and keeps the display objects that draw them. The two
 * are independent: setItemNum() recomputes the cells and the total size, while addUnit() and
 * removeUnit() change the drawn children and recompute only when asked. Positions are never
 * written to the units here; whoever shows an item reads its cell and places the unit.
 */
#include "engine/ui/cpu/CReuseGrid.h"

#include <algorithm>

#include "engine/ui/func/CObjectUtil.h"

namespace zentrove {

CReuseGrid::CReuseGrid(int dir, int count, int w, int h, int xgap, int ygap, int padLeft, int padTop)
    : paddingLeft(padLeft),
      paddingTop(padTop),
      itemWidth(w),
      itemHeight(h),
      xGap(xgap),
      yGap(ygap),
      fixCount(count),
      fixDirection(dir) {}

void CReuseGrid::addUnit(const platform::display::DisplayObjectPtr& data, bool refresh) {
    if (!data) return;
    addChild(data);
    // Adding the same unit twice keeps its one slot, so a renderer never stands for two slots.
    if (std::find(units.begin(), units.end(), data) == units.end()) units.push_back(data);
    if (refresh) updateLayout();
}

void CReuseGrid::removeUnit(const platform::display::DisplayObjectPtr& data, bool refresh, bool ifdestroy) {
    if (!data) return;
    // The argument may refer to an element of units itself, as in clearAllUnits(); this copy keeps
    // the object alive past the erase for destroyObject().
    auto keep = data;
    if (auto* p = data->parent()) p->removeChild(data);
    units.erase(std::remove(units.begin(), units.end(), data), units.end());
    if (ifdestroy) CObjectUtil::destroyObject(keep);
    if (refresh) updateLayout();
}

platform::display::Point CReuseGrid::getItemPositionByIndex(int index) const {
    return {static_cast<double>(paddingLeft),
            static_cast<double>(paddingTop) + static_cast<double>(index) * itemHeight};
}

void CReuseGrid::updateLayout() {
    nextX = paddingLeft;
    nextY = paddingTop;
    bounds.clear();
    bounds.reserve(static_cast<size_t>(std::max(0, _itemNum)));
    totalWidth = 0;
    totalHeight = 0;
    int inLine = 0;
    // With fixDirection 1, fixCount 2, cells of 50 and gaps of 10, the cells start at (0,0),
    // (0,60), (60,0): down a column first, then on to the next. Other directions fill a row first.
    for (int k = 0; k < _itemNum; ++k) {
        Rectangle cell{static_cast<double>(nextX), static_cast<double>(nextY), static_cast<double>(itemWidth),
                       static_cast<double>(itemHeight)};
        // The size ends at the edge of the furthest cell, so the gap after the last one is not
        // counted.
        totalWidth = std::max(totalWidth, nextX + itemWidth);
        totalHeight = std::max(totalHeight, nextY + itemHeight);
        bounds.push_back(cell);
        ++inLine;
        const bool lineDone = inLine >= fixCount;
        if (lineDone) inLine = 0;
        if (fixDirection == 1) {
            if (lineDone) {
                nextY = paddingTop;
                nextX += itemWidth + xGap;
            } else {
                nextY += itemHeight + yGap;
            }
        } else {
            if (lineDone) {
                nextX = paddingLeft;
                nextY += itemHeight + yGap;
            } else {
                nextX += itemWidth + xGap;
            }
        }
    }
}

void CReuseGrid::clearAllUnits() {
    while (!units.empty()) removeUnit(units.back(), false, true);
}

void CReuseGrid::destroy() {
    clearAllUnits();
    units.clear();
    bounds.clear();
}

void CReuseGrid::setItemNum(int value) {
    if (value == _itemNum) return;
    _itemNum = std::max(0, value);
    updateLayout();
}

// The pointer leads into bounds, so it holds only until the next layout or destroy().
const CReuseGrid::Rectangle* CReuseGrid::cellOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= bounds.size()) return nullptr;
    return &bounds[static_cast<size_t>(index)];
}

}  // namespace zentrove
