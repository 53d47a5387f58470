/*
 * Shows an array of data through a short run of renderers that cover the items from startIndex up
 * to, but not including, endIndex. currentItems holds that run from top to bottom, and _build lays
 * it out afresh while checkItem shifts it by one item after a move. Renderers that leave the run
 * go to _itemPool and are handed out again before new ones are made. initReuseItem has to set the
 * length of the run before reload, since with addNum at 0 reload builds nothing.
 */
#include "engine/ui/cpu/CReuseVerticalList.h"

#include <algorithm>
#include <cstdlib>

namespace zentrove {

CReuseVerticalList::CReuseVerticalList(int width, int height, int gap_, int startGap_, int startX_)
    : CVerticalDragWindow(width, height, startGap_, startX_), gap(gap_) {}

// With an empty column it returns false and leaves top and bottom as they were. The gap below the
// last item is not counted in bottom.
bool CReuseVerticalList::contentEnds(double& top, double& bottom) const {
    if (currentItems.empty()) return false;
    top = currentItems.front()->y();
    bottom = currentItems.back()->y() + currentItems.back()->height();
    return true;
}

void CReuseVerticalList::dragging() {
    // Once the finger has gone 10 px from the press, the items under it get no click until the release.
    setMouseChildren(std::abs(currentMouse - startMouse) < 10);
}

void CReuseVerticalList::reload() { _build(0, std::min(itemCount(), addNum)); }

// Missing data and data that is not an array count as no items, which keeps the callers from
// dereferencing a null datas.
int CReuseVerticalList::itemCount() const { return datas && datas->is_array() ? static_cast<int>(datas->size()) : 0; }

// The oldest pooled renderer goes first and still carries its former data, index and position, so
// the callers set all of these again.
CReuseVerticalList::RendererPtr CReuseVerticalList::_createItem() {
    if (!_itemPool.empty()) {
        auto item = _itemPool.front();
        _itemPool.erase(_itemPool.begin());
        return item;
    }
    if (itemRendererFactory) return itemRendererFactory();
    if (itemRenderClass) return itemRenderClass();
    return std::make_shared<CListItemRender>();
}

void CReuseVerticalList::_retriveItem(const RendererPtr& item) { _itemPool.push_back(item); }

void CReuseVerticalList::_refreshItem(const RendererPtr& item, const Json& data) {
    item->setData(data);
    item->doRefreshData();
}

// s and e must lie within the data, as the items are read without a check. The old run is pooled
// before the new one is made, so the same renderers serve again.
void CReuseVerticalList::_build(int s, int e) {
    while (!currentItems.empty()) {
        auto item = currentItems.back();
        currentItems.pop_back();
        removeChild(item);
        _retriveItem(item);
    }
    for (int k = s; k < e; ++k) {
        auto item = _createItem();
        if (!item) continue;
        addChild(item);
        item->setIndex(k);
        _refreshItem(item, (*datas)[static_cast<size_t>(k)]);
        if (currentItems.empty()) {
            item->setY(startGap);
        } else {
            // Heights may differ, so each item is stacked on the one before: with y 40, height 30
            // and gap 10 the next goes to 80.
            const auto& prev = currentItems.back();
            item->setY(prev->y() + prev->height() + gap);
        }
        item->setX(startX);
        currentItems.push_back(item);
    }
    startIndex = s;
    endIndex = e;
}

void CReuseVerticalList::scrollToEnd() {
    if (itemCount() == 0 || currentItems.empty()) return;
    scrollToIndex(itemCount() - 1);
}

void CReuseVerticalList::scrollToIndex(int index) {
    int n = itemCount();
    if (n == 0 || currentItems.empty()) return;
    index = std::clamp(index, 0, n - 1);
    // Near the end the run is pulled back to keep its full length: with 20 items, addNum 6 and
    // index 18, e is 20 and s is 14.
    int e = std::min(index + addNum, n);
    int s = std::max(e - addNum, 0);
    _build(s, e);
    // With addNum at 0, or when no renderer could be made, the run is empty and back() would be
    // invalid.
    if (currentItems.empty()) return;
    const auto& last = currentItems.back();
    double b = last->y() + last->height();
    _scrollToY(b > maskRect.height ? b - maskRect.height : 0);
    move();
    checkItem();
}

void CReuseVerticalList::slowDown() {
    // Past an end, or with a column shorter than the window, the drag goes at half speed.
    const auto& first = currentItems.front();
    const auto& last = currentItems.back();
    double windowBottom = maskRect.y + maskRect.height;
    if (first->y() > maskRect.y || last->y() + gap - first->y() < maskRect.height ||
        last->y() + last->height() < windowBottom) {
        speed /= 2;
    }
}

// One call shifts the run by at most one item, so the number of renderers stays the same. Both new
// positions are derived from a neighbour already in place, so what is on screen does not jump.
void CReuseVerticalList::checkItem() {
    if (currentItems.empty()) return;
    int n = itemCount();
    // These are copies, not references: the insertions and removals below would invalidate
    // references, and the removed item is still needed for the pool.
    auto first = currentItems.front();
    auto last = currentItems.back();
    if (last->y() + last->height() <= maskRect.y + maskRect.height && endIndex < n) {
        auto item = _createItem();
        if (!item) return;
        addChild(item);
        _refreshItem(item, (*datas)[static_cast<size_t>(endIndex)]);
        item->setIndex(endIndex);
        item->setY(last->y() + last->height() + gap);
        item->setX(startX);
        currentItems.push_back(item);
        currentItems.erase(currentItems.begin());
        removeChild(first);
        _retriveItem(first);
        ++endIndex;
        ++startIndex;
    } else if (first->y() > maskRect.y && startIndex > 0 && startIndex <= n) {
        --startIndex;
        auto item = _createItem();
        if (!item) return;
        addChild(item);
        _refreshItem(item, (*datas)[static_cast<size_t>(startIndex)]);
        item->setIndex(startIndex);
        // The height is read after the refresh, so a height that depends on the data is counted:
        // first at 30, new height 50 and gap 10 give -30.
        item->setY(first->y() - item->height() - gap);
        item->setX(startX);
        currentItems.insert(currentItems.begin(), item);
        currentItems.pop_back();
        removeChild(last);
        _retriveItem(last);
        --endIndex;
    }
}

void CReuseVerticalList::releaseContent() {
    for (const auto& item : currentItems) {
        if (auto* p = item->parent()) p->removeChild(item.get());
        _retriveItem(item);
    }
    currentItems.clear();
}

// Integer division rounds an odd number down to an even one: 7 gives 6, and 1 gives 0.
void CReuseVerticalList::initReuseItem(int reuseItemNum) { addNum = reuseItemNum / 2 * 2; }

}  // namespace zentrove
