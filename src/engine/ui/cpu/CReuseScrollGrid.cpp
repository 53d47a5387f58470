/*
 * Shows a long list through a few renderers that are moved and refilled as the content scrolls.
 * reload() lays out the cells for dataProvider and redraws; each position change then runs
 * refreshItems(), which places a renderer on every cell it finds in the window and redraws only
 * those whose index() differs from the item they now stand for. An index of -1 therefore means
 * "redraw on next use", and the methods here set it to force that. The insert and remove calls
 * shift indexes and slots together so that drawn renderers can be kept.
 */
#include "engine/ui/cpu/CReuseScrollGrid.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/func/CDisplayConst.h"

namespace zentrove {

namespace {

std::shared_ptr<CReuseGrid> makeGrid(int dir, int count, int itemWidth, int itemHeight, int xgap, int ygap) {
    return std::make_shared<CReuseGrid>(dir, count, itemWidth, itemHeight, xgap, ygap);
}

}  // namespace

// The base is built before the members, so the grid is made inside its argument list and the typed
// handle is taken from _scrollTarget afterwards. Both casts refer to the same object.
CReuseScrollGrid::CReuseScrollGrid(int width, int height, int dir, int count, int itemWidth, int itemHeight, int xgap,
                                   int ygap, bool bounce, std::optional<Rectangle> scrollRect,
                                   platform::display::DisplayObjectPtr externalContainer,
                                   CSystemEvent::MouseFn externalMouseUpFunc)
    : CScrollContainer(makeGrid(dir, count, itemWidth, itemHeight, xgap, ygap), width, height,
                       dir == 2 ? CDisplayConst::DIRECTION_VERTICAL : CDisplayConst::DIRECTION_HORIZONTAL, itemWidth,
                       itemHeight, xgap, ygap, bounce, scrollRect, std::move(externalContainer),
                       std::move(externalMouseUpFunc)),
      grid(std::static_pointer_cast<CReuseGrid>(_scrollTarget)),
      scrollDirection(dir == 2 ? CDisplayConst::DIRECTION_VERTICAL : CDisplayConst::DIRECTION_HORIZONTAL),
      _scrollItemWidth(static_cast<unsigned>(std::max(0, itemWidth + xgap))),
      _scrollItemHeight(static_cast<unsigned>(std::max(0, itemHeight + ygap))) {}

bool CReuseScrollGrid::isPresent(const Json& item) {
    switch (item.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: return false;
        case Json::value_t::boolean: return item.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: {
            const double v = item.get<double>();
            // NaN differs from 0, so it needs its own test to count as absent.
            return v != 0 && !std::isnan(v);
        }
        case Json::value_t::string: return !item.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
        case Json::value_t::binary: return !item.empty();
    }
    return false;
}

std::pair<double, double> CReuseScrollGrid::measureTarget() const {
    // Called from the base constructor too, before the grid handle is set.
    auto* g = dynamic_cast<const CReuseGrid*>(_scrollTarget.get());
    if (!g) return {0, 0};
    return {g->totalWidth, g->totalHeight};
}

int CReuseScrollGrid::itemCount() const {
    if (!dataProvider || !dataProvider->is_array()) return 0;
    return static_cast<int>(dataProvider->size());
}

// Gives null for a unit that is no CListItemRender, which addUnit() accepts; callers skip such
// slots.
CListItemRender* CReuseScrollGrid::rendererAt(size_t slot) const {
    if (slot >= grid->units.size()) return nullptr;
    return dynamic_cast<CListItemRender*>(grid->units[slot].get());
}

// Call it after a maker is set, or it does nothing. A maker that gives null adds no renderer, so
// the final count is taken from the units, including those added earlier.
void CReuseScrollGrid::initReuseItem(int reuseItemNum) {
    if (!itemRenderClass && !itemRendererFactory) return;
    _reuseItemNum = std::max(0, reuseItemNum);
    for (int i = 0; i < _reuseItemNum; ++i) {
        auto r = itemRendererFactory ? itemRendererFactory() : itemRenderClass();
        if (!r) continue;
        addUnit(r);
        r->setOwner(this);
        r->setIndex(-1);
    }
    _reuseItemNum = static_cast<int>(grid->units.size());
}

// The order matters: the item count lays out the cells, the content size is measured from them,
// and the refresh reads them. A null dataProvider leaves the list as it was.
void CReuseScrollGrid::reload() {
    if (!dataProvider) return;
    grid->setItemNum(itemCount());
    updateTargetSize();
    refreshItems(true);
}

void CReuseScrollGrid::addUnit(const platform::display::DisplayObjectPtr& data, bool update) {
    grid->addUnit(data, update);
}

void CReuseScrollGrid::removeUnit(const platform::display::DisplayObjectPtr& data, bool refresh, bool ifdestroy) {
    grid->removeUnit(data, refresh, ifdestroy);
    if (refresh) updateTargetSize();
}

void CReuseScrollGrid::onPositionChange() {
    CScrollContainer::onPositionChange();
    refreshItems();
}

void CReuseScrollGrid::refreshItems(bool refreshAll) {
    const size_t n = grid->units.size();
    for (size_t i = 0; i < n; ++i) {
        auto* r = rendererAt(i);
        if (!r) continue;
        // Everything is hidden first, and the walk below shows again what is in the window; a
        // renderer left without an item stays hidden but keeps its index and drawing for reuse.
        r->setVisible(false);
        if (refreshAll) r->setIndex(-1);
    }
    if (n == 0 || !dataProvider || !dataProvider->is_array()) return;
    // The array may already have changed while the cells have not, so the smaller count keeps both
    // lookups in range.
    const int count = std::min(itemCount(), static_cast<int>(grid->bounds.size()));
    const double gx = grid->x(), gy = grid->y();
    const bool vertical = scrollDirection == CDisplayConst::DIRECTION_VERTICAL;

    // When cells lie in item order along the scrolling axis (rows scrolling
    // down, columns scrolling right), the items wholly before the window form
    // a prefix: start at its end instead of walking it. Rows scrolling
    // sideways come back to the left on every row, so they are walked whole.
    const bool ordered = vertical ? grid->fixDirection != 1 && grid->itemHeight + grid->yGap >= 0
                                  : grid->fixDirection == 1 && grid->itemWidth + grid->xGap >= 0;
    int first = 0;
    // Finds the first cell that does not end before the window. For one column of cells 50 high
    // with gaps of 10 and gy = -130, the bottoms 50 and 110 lie before it and 170 does not, so the
    // walk starts at item 2.
    if (ordered) {
        int lo = 0, hi = count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const Rectangle& c = grid->bounds[static_cast<size_t>(mid)];
            const bool before = vertical ? c.bottom() + gy < 0 : c.right() + gx < 0;
            if (before) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        first = lo;
    }
    for (int k = first; k < count; ++k) {
        const Rectangle& cell = grid->bounds[static_cast<size_t>(k)];
        if (cell.bottom() + gy < 0 || cell.right() + gx < 0) continue;
        if (vertical ? cell.y + gy >= scrollHeight : cell.x + gx >= scrollWidth) break;
        // With 6 renderers, items 2 to 7 use slots 2, 3, 4, 5, 0, 1. There must be at least as
        // many renderers as cells in the window, or a later item takes the slot of an earlier one.
        auto* r = rendererAt(static_cast<size_t>(k) % n);
        if (!r) continue;
        r->setX(cell.x);
        r->setY(cell.y);
        r->setVisible(true);
        // An equal index counts as already drawn, so a value replaced in place in the array shows
        // only after reload().
        if (r->index() != k) {
            r->setIndex(k);
            const Json& item = (*dataProvider)[static_cast<size_t>(k)];
            r->setData(item);
            if (isPresent(item)) r->doRefreshData();
        }
    }
}

// An index without a cell is ignored, and cb is then dropped without being called. Content moves
// against the scroll: a cell at y = 120 with offset 10 gives a target of -130.
void CReuseScrollGrid::scrollToIndex(unsigned index, int offset, int ms, std::function<void()> cb) {
    if (index > static_cast<unsigned>(INT32_MAX)) return;
    const Rectangle* cell = grid->cellOf(static_cast<int>(index));
    if (!cell) return;
    if (scrollDirection == CDisplayConst::DIRECTION_VERTICAL) {
        scroller->scrollTo(0, -static_cast<int>(cell->y + offset), ms, std::nullopt, std::move(cb));
    } else {
        scroller->scrollTo(-static_cast<int>(cell->x + offset), -static_cast<int>(cell->y + offset), ms, std::nullopt,
                           std::move(cb));
    }
}

void CReuseScrollGrid::scrollToNext(int ms, std::function<void()> cb) {
    if (scrollDirection == CDisplayConst::DIRECTION_HORIZONTAL) {
        scroller->scrollTo(static_cast<int>(scroller->lastTargetX + _scrollItemWidth),
                           static_cast<int>(scroller->lastTargetY), ms, std::nullopt, std::move(cb));
    } else if (scrollDirection == CDisplayConst::DIRECTION_VERTICAL) {
        // A row pitch of 0 would make the division below meaningless.
        if (_scrollItemHeight == 0) return;
        const double step = _scrollItemHeight;
        const double y = scroller->lastTargetY;
        double n = std::trunc(y / step);
        // Positions are negative and trunc() rounds towards 0, so a place between rows is taken
        // down to the row boundary below before one more row is added. With a step of 60, -120
        // goes to -180 and -130 goes to -240.
        if (std::fmod(y, step) != 0) n -= 1;
        n -= 1;
        scroller->scrollTo(static_cast<int>(scroller->lastTargetX), static_cast<int>(n * step), ms, std::nullopt,
                           std::move(cb));
    }
}

void CReuseScrollGrid::scroll(int dist, int ms) {
    if (scrollDirection == CDisplayConst::DIRECTION_HORIZONTAL) {
        hScroll(dist, ms);
    } else {
        vScroll(dist, ms);
    }
}

void CReuseScrollGrid::scrollToEnd(int dist, int ms) {
    if (scrollDirection == CDisplayConst::DIRECTION_HORIZONTAL) {
        hScrollToEnd(dist, ms);
    } else if (scrollDirection == CDisplayConst::DIRECTION_VERTICAL) {
        vScrollToEnd(dist, ms);
    } else {
        scroller->scrollToEnd(dist, dist, ms);
    }
}

// Expects one entry per unit, with -1 for a renderer that is free. Renderers A, B, C with wanted
// slots -1, 0, 1 end up as B, C, A. The order of units is what refreshItems() looks up by, so it
// must agree with the shifted indexes.
void CReuseScrollGrid::reslot(const std::vector<int>& wantedSlot) {
    const size_t n = grid->units.size();
    std::vector<platform::display::DisplayObjectPtr> slots(n);
    std::vector<platform::display::DisplayObjectPtr> freed;
    for (size_t i = 0; i < n; ++i) {
        const int want = wantedSlot[i];
        if (want < 0 || static_cast<size_t>(want) >= n || slots[static_cast<size_t>(want)]) {
            // Free, or its slot is claimed already: it waits for an empty one.
            if (auto* r = rendererAt(i); r && want >= 0) r->setIndex(-1);
            freed.push_back(grid->units[i]);
            continue;
        }
        slots[static_cast<size_t>(want)] = grid->units[i];
    }
    for (size_t i = 0; i < n && !freed.empty(); ++i) {
        if (slots[i]) continue;
        slots[i] = freed.back();
        freed.pop_back();
    }
    grid->units = std::move(slots);
}

// The item must be gone from dataProvider before the call; index is its former place. With items 0
// to 3 in slots 0 to 3, removing item 1 moves the renderers of 2 and 3 to slots 1 and 2 as items 1
// and 2, and the freed one draws the new item 3 in slot 3.
void CReuseScrollGrid::reload_removeItemAtIndex(int index) {
    grid->setItemNum(itemCount());
    updateTargetSize();
    const size_t n = grid->units.size();
    std::vector<int> wanted(n, -1);
    for (size_t i = 0; i < n; ++i) {
        auto* r = rendererAt(i);
        if (!r || r->index() < 0) continue;
        if (r->index() == index) {
            r->setIndex(-1);
        } else if (r->index() > index) {
            r->setIndex(r->index() - 1);
            // An item in slot 0 would have to move round to the last slot; its renderer is freed
            // and redrawn instead.
            if (i == 0) {
                r->setIndex(-1);
            } else {
                wanted[i] = static_cast<int>(i) - 1;
            }
        } else {
            wanted[i] = static_cast<int>(i);
        }
    }
    reslot(wanted);
    refreshItems();
}

// The mirror of the removal, called once the new item is in dataProvider. With items 0 to 3 in
// slots 0 to 3, an insert at 1 moves the renderers of items 1 and 2 to slots 2 and 3, and the one
// from the last slot is freed to draw the new item in slot 1.
void CReuseScrollGrid::reload_addItemAtIndex(int index) {
    grid->setItemNum(itemCount());
    updateTargetSize();
    const size_t n = grid->units.size();
    std::vector<int> wanted(n, -1);
    for (size_t i = 0; i < n; ++i) {
        auto* r = rendererAt(i);
        if (!r || r->index() < 0) continue;
        if (r->index() >= index) {
            if (i == n - 1) {
                r->setIndex(-1);
            } else {
                r->setIndex(r->index() + 1);
                wanted[i] = static_cast<int>(i) + 1;
            }
        } else {
            wanted[i] = static_cast<int>(i);
        }
    }
    // The slots must be settled before the refresh, which would otherwise find other indexes in
    // them and redraw.
    reslot(wanted);
    refreshItems();
}

void CReuseScrollGrid::destroy() {
    CScrollContainer::destroy();
    // Destroys every renderer and empties the units, after which refreshItems() has nothing to
    // show.
    grid->destroy();
}

void CReuseScrollGrid::SetActive(bool flag) { scroller->setActive(flag); }

unsigned CReuseScrollGrid::getPrevItemCount(double offset) const {
    const auto s = static_cast<uint32_t>(static_cast<int64_t>(-scroller->lastTargetY));
    const unsigned h = _scrollItemHeight;
    if (h == 0) return 0;
    unsigned result = s / h;
    // Counts a partly passed row once more than the share given by offset is gone. With a pitch of
    // 60 and offset 0.5, a scroll of 80 gives 1 (20 left over) and a scroll of 100 gives 2 (40 is
    // more than 30).
    if (s % h > static_cast<unsigned>(h * offset)) result += 1;
    return result;
}

}  // namespace zentrove
