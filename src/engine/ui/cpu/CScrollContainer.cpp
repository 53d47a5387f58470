/*
 * Ties a content object, a clipping mask and a CScroller together. The constructor builds the
 * layers, then the scroller that listens on them, and last measures the content. A change of the
 * window's or the content's size ends in getScrollRect, whose result is handed to the scroller as
 * the range of the content's x and y. The content is measured in updateTargetSize alone, so that
 * has to be called again when the content grows or shrinks. On the way back, the scroller reports
 * moves to onPositionChange, which corrects them, and edge changes to onScrollEnd, which turns
 * them into an event.
 */
#include "engine/ui/cpu/CScrollContainer.h"

#include <cmath>

#include "engine/ui/func/CDisplayConst.h"
#include "engine/ui/func/CDisplayEvent.h"

namespace zentrove {

namespace {
// Infinity and NaN become 0, because converting them to int would be undefined.
double trunc(double v) { return std::isfinite(v) ? std::trunc(v) : 0; }

// A mask only clips: presses go through it to what it masks.
class MaskSprite : public platform::display::Sprite {
public:
    platform::display::DisplayObject* hitTestMouse(platform::display::Point, bool& hit) override {
        hit = false;
        return nullptr;
    }
};
}  // namespace

// initView has to come first, as the scroller takes layerContainer. The range passed to the
// scroller here is provisional unless scrollRect is given, since the target still counts as 0 by
// 0; updateTargetSize at the end replaces it.
CScrollContainer::CScrollContainer(platform::display::DisplayObjectPtr target, int width, int height, int dir,
                                   int itemWidth, int itemHeight, int xgap, int ygap, bool bounce,
                                   std::optional<Rectangle> scrollRect,
                                   platform::display::DisplayObjectPtr externalContainer,
                                   CSystemEvent::MouseFn externalMouseUpFunc)
    : scrollWidth(width),
      scrollHeight(height),
      direction(dir),
      _scrollTarget(std::move(target)),
      _itemWidth(itemWidth),
      _itemHeight(itemHeight),
      _xgap(xgap),
      _ygap(ygap),
      _setScrollRect(scrollRect) {
    initView();
    scroller = std::make_unique<CScroller>(_scrollTarget, layerContainer, getScrollRect(), bounce,
                                           std::move(externalContainer), std::move(externalMouseUpFunc));
    scroller->setScrollEndCallback([this](bool l, bool r, bool t, bool b) { onScrollEnd(l, r, t, b); });
    // Virtual: a subclass's override runs once construction is over.
    scroller->setPositionChangeCallback([this] { onPositionChange(); });
    updateMaskSize();
    updateTargetSize();
}

CScrollContainer::~CScrollContainer() = default;

// The mask is a sibling of the container, not part of the content, so it stays put while the
// content moves beneath it.
void CScrollContainer::initView() {
    layerContainer = std::make_shared<platform::display::Sprite>();
    layerMask = std::make_shared<MaskSprite>();
    addChild(layerContainer);
    addChild(layerMask);
    layerContainer->setMask(layerMask);
    if (_scrollTarget) layerContainer->addChild(_scrollTarget);
}

void CScrollContainer::setScrollSize(int w, int h) {
    scrollWidth = w;
    scrollHeight = h;
    updateMaskSize();
    if (scroller) scroller->updateScrollRect(getScrollRect());
}

// Both shapes are cleared before drawing, or a smaller window would keep the larger rectangle of
// before. The container's own rectangle has alpha 0: it covers the window's area without showing.
void CScrollContainer::updateMaskSize() {
    auto& hit = layerContainer->graphics();
    hit.clear();
    hit.beginFill(0x000000, 0);
    hit.drawRect(0, 0, scrollWidth, scrollHeight);
    hit.endFill();
    auto& mask = layerMask->graphics();
    mask.clear();
    mask.beginFill(0x000000, 1);
    mask.drawRect(0, 0, scrollWidth, scrollHeight);
    mask.endFill();
}

// While the constructor runs, this version is the one called, even for a subclass that overrides
// it. Such a subclass needs another updateTargetSize once it is built.
std::pair<double, double> CScrollContainer::measureTarget() const {
    if (!_scrollTarget) return {0, 0};
    return {_scrollTarget->width(), _scrollTarget->height()};
}

void CScrollContainer::updateTargetSize() {
    auto [w, h] = measureTarget();
    targetWidth = static_cast<int>(trunc(w));
    targetHeight = static_cast<int>(trunc(h));
    if (scroller) scroller->updateScrollRect(getScrollRect());
}

// The result is a range of positions, not a visible area. A window 200 high over content 500 high
// gives y -300 and height 300, so the content's y runs from -300 to 0. A rectangle given to the
// constructor overrides all of this, whatever the sizes are.
CScrollContainer::Rectangle CScrollContainer::getScrollRect() const {
    if (_setScrollRect) return *_setScrollRect;
    int extentX = targetWidth - scrollWidth;
    int extentY = targetHeight - scrollHeight;
    if (targetWidth == 0 && targetHeight == 0) {
        return {0, 0, static_cast<double>(scrollWidth), static_cast<double>(scrollHeight)};
    }
    // A zero item size would divide by zero: no whole items fit then.
    const int across = _itemWidth > 0 ? scrollWidth / _itemWidth : 0;
    const int down = _itemHeight > 0 ? scrollHeight / _itemHeight : 0;
    // Content that fits in whole items still gets a range of one gap. With a window of 200 and
    // items of 50, down is 4; content of 180 counts 3 items, so extentY becomes _ygap. The test of
    // down comes first and guards the division by _itemHeight.
    if (down >= 1 && (targetHeight / _itemHeight <= down || scrollHeight - targetHeight > _itemHeight)) extentY = _ygap;
    if (across >= 1 && (targetWidth / _itemWidth <= across || scrollWidth - targetWidth > _itemWidth)) extentX = _xgap;
    // The axis that does not scroll gets a range of zero, which onPositionChange uses to hold the
    // content at 0 on that axis.
    switch (direction) {
        case CDisplayConst::DIRECTION_HORIZONTAL:
            return {static_cast<double>(-extentX), 0, static_cast<double>(extentX), 0};
        case CDisplayConst::DIRECTION_VERTICAL:
            return {0, static_cast<double>(-extentY), 0, static_cast<double>(extentY)};
        case CDisplayConst::DIRECTION_BOTH:
            return {static_cast<double>(-extentX), static_cast<double>(-extentY), static_cast<double>(extentX),
                    static_cast<double>(extentY)};
        default: return {};
    }
}

void CScrollContainer::hScroll(int x, int ms) { scroller->scrollOffset(x, 0, ms); }
// Just the sign of x counts: positive goes to the right end of the range, which is 0 for a
// computed one, and negative goes to its x. vScrollToEnd works the same way with y.
void CScrollContainer::hScrollToEnd(int x, int ms) { scroller->scrollToEnd(x, 0, ms); }
void CScrollContainer::vScroll(int y, int delay) { scroller->scrollOffset(0, y, delay); }
void CScrollContainer::vScrollToEnd(int y, int ms) { scroller->scrollToEnd(0, y, ms); }

void CScrollContainer::onScrollEnd(bool arrLeft, bool arrRight, bool arrTop, bool arrBottom) {
    CDisplayEvent e(CDisplayEvent::SCROLL_END, false);
    e.scrollArriveLeft = arrLeft;
    e.scrollArriveRight = arrRight;
    e.scrollArriveTop = arrTop;
    e.scrollArriveBottom = arrBottom;
    dispatchEvent(e);
}

// The scroller calls this after a change of position and stores the position once it returns, so a
// correction made here is not taken for another move.
void CScrollContainer::onPositionChange() {
    CScroller& s = *scroller;
    if (!s.scrollTarget) return;
    auto& t = *s.scrollTarget;
    const Rectangle r = s.scrollRect;
    if (r.width != 0 && s.isBounce) {
        // The content may go one item past the end before it is thrown back: with right() at 0 and
        // items 50 wide, x 50 is left alone and 51 triggers.
        if (t.x() > r.right() + _itemWidth) {
            if (!s.gestureScrollVelocity) s.gestureScrollVelocity = platform::display::Point{-2, 0};
            if (!s.isBounceTrigger && s.gestureScrollVelocity->x != 0) {
                // The flag is set before the call because it sends startGestureScrolling into its
                // throwing branch and stops onFrame from adding velocity. It also keeps later
                // updates from starting the throw again, until stopAllScrolling clears it.
                s.isBounceTrigger = true;
                s.startGestureScrolling();
            }
        } else if (t.x() < r.x - _itemWidth) {
            if (!s.gestureScrollVelocity) s.gestureScrollVelocity = platform::display::Point{2, 0};
            if (!s.isBounceTrigger && s.gestureScrollVelocity->x != 0) {
                s.isBounceTrigger = true;
                s.startGestureScrolling();
            }
        }
    } else {
        if (t.x() > r.right()) {
            t.setX(r.right());
        } else if (t.x() < r.x) {
            t.setX(r.x);
        }
    }
    if (r.height != 0 && s.isBounce) {
        if (t.y() > r.bottom() + _itemHeight) {
            if (!s.gestureScrollVelocity) s.gestureScrollVelocity = platform::display::Point{0, -2};
            if (!s.isBounceTrigger && s.gestureScrollVelocity->y != 0) {
                s.isBounceTrigger = true;
                s.startGestureScrolling();
            }
        } else if (t.y() < r.y - _itemHeight) {
            if (!s.gestureScrollVelocity) s.gestureScrollVelocity = platform::display::Point{0, 2};
            if (!s.isBounceTrigger && s.gestureScrollVelocity->y != 0) {
                s.isBounceTrigger = true;
                s.startGestureScrolling();
            }
        }
    } else {
        // Without bounce, or with no range on this axis, the content is put back at the limit at
        // once: with bottom() at 0, a y of 12 becomes 0.
        if (t.y() > r.bottom()) {
            t.setY(r.bottom());
        } else if (t.y() < r.y) {
            t.setY(r.y);
        }
    }
}

// The scroller stops, unregisters and drops its callbacks but is not deleted, so getScroller stays
// usable afterwards.
void CScrollContainer::destroy() {
    if (scroller) scroller->destroy();
}

}  // namespace zentrove
