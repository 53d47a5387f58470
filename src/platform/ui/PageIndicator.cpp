/*
 * Builds a row or column of page symbols and turns taps into page selections. The setters store a
 * value and invalidate; draw then throws the old symbols away and lays out new ones, leaving the
 * measured size behind for measuredBounds. Touches reach onTouch, which compares the tap with the
 * laid-out symbols and hands the chosen index to setSelectedIndex, the one place that stores a
 * selection and announces it.
 */
#include "platform/ui/PageIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/TouchEvent.h"

namespace zentrove::platform::ui {

namespace {
// Pages beyond this are not drawn as separate symbols' worth of memory.
constexpr int kMaxPages = 10000;
}  // namespace

PageIndicator::PageIndicator() {
    // The indicator takes every touch on it, its symbols never.
    setIsQuickHitAreaEnabled(true);
    // Both default symbols are 8 by 8 and differ in colour alone, so moving the selection does not
    // shift the row.
    _normalFactory = [] { return std::make_shared<gpu::Quad>(8, 8, 0x888888); };
    _selectedFactory = [] { return std::make_shared<gpu::Quad>(8, 8, 0xFFFFFF); };
    _touch = listener([this](Event& e) { onTouch(e); });
    addEventListener(gpu::TouchEvent::TOUCH, _touch);
}

// The new count is stored before the selection is corrected, because setSelectedIndex clamps
// against it. With page 4 of 5 selected, a count of 3 moves the selection to 2 and announces
// "change".
void PageIndicator::setPageCount(int count) {
    count = std::clamp(count, 1, kMaxPages);
    if (count == _pageCount) return;
    _pageCount = count;
    invalidate(INVALIDATION_FLAG_ALL);
    if (_selectedIndex > _pageCount - 1) setSelectedIndex(_pageCount - 1);
}

void PageIndicator::setSelectedIndex(int index) {
    index = std::clamp(index, 0, _pageCount - 1);
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    invalidate(INVALIDATION_FLAG_SKIN);
    // Redrawn before the event, so a listener that reads symbols() finds them matching the new
    // selection.
    if (isInitialized()) validate();
    dispatchEventWith(CHANGE);
}

void PageIndicator::setDirection(const std::string& d) {
    if (d == _direction) return;
    _direction = d;
    invalidate(INVALIDATION_FLAG_ALL);
}

void PageIndicator::setGap(double g) {
    if (g == _gap) return;
    _gap = g;
    invalidate(INVALIDATION_FLAG_ALL);
}

void PageIndicator::setPadding(double top, double right, double bottom, double left) {
    _padTop = top;
    _padRight = right;
    _padBottom = bottom;
    _padLeft = left;
    invalidate(INVALIDATION_FLAG_ALL);
}

// Functions cannot be compared, so setting a factory invalidates even when it is the same one.
void PageIndicator::setNormalSymbolFactory(SymbolFactory f) {
    _normalFactory = std::move(f);
    invalidate(INVALIDATION_FLAG_ALL);
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory f) {
    _selectedFactory = std::move(f);
    invalidate(INVALIDATION_FLAG_ALL);
}

// Works in two passes, since the thickness of the row must be known before a symbol can be centred
// in it. With three 8 by 8 symbols, gap 4 and padding 2, a horizontal row puts them at x 2, 14 and
// 26 and measures 36 by 12.
void PageIndicator::draw() {
    for (const auto& s : _symbols) removeChild(s);
    _symbols.clear();
    const bool horizontal = _direction != DIRECTION_VERTICAL;
    // Symbols of different sizes line up on the row's (or column's) middle.
    double across = 0;
    for (int i = 0; i < _pageCount; ++i) {
        const SymbolFactory& f = i == _selectedIndex ? _selectedFactory : _normalFactory;
        display::DisplayObjectPtr s = f ? f() : nullptr;
        // An empty factory or one that gives null still yields a symbol, which keeps symbol i
        // standing for page i.
        if (!s) s = std::make_shared<gpu::Quad>(1, 1, 0);
        s->setTouchable(false);
        across = std::max(across, horizontal ? s->height() : s->width());
        _symbols.push_back(std::move(s));
    }
    double along = horizontal ? _padLeft : _padTop;
    for (const auto& s : _symbols) {
        if (horizontal) {
            s->setX(along);
            s->setY(_padTop + (across - s->height()) / 2);
            along += s->width() + _gap;
        } else {
            s->setY(along);
            s->setX(_padLeft + (across - s->width()) / 2);
            along += s->height() + _gap;
        }
        addChild(s);
    }
    // The loop adds a gap after the last symbol too; it is no part of the size.
    along -= _symbols.empty() ? 0 : _gap;
    _measuredW = horizontal ? along + _padRight : _padLeft + across + _padRight;
    _measuredH = horizontal ? _padTop + across + _padBottom : along + _padBottom;
}

void PageIndicator::onTouch(Event& e) {
    auto* te = dynamic_cast<gpu::TouchEvent*>(&e);
    if (!te || !_enabled) return;
    const gpu::Touch& t = te->touch();
    // Holds for touches on the symbols as well, as draw makes them untouchable.
    if (t.target != this) return;
    display::Point p = t.getLocation(*this);
    if (t.phase == gpu::TouchPhase::BEGAN) {
        _pressed = true;
        return;
    }
    if (t.phase != gpu::TouchPhase::ENDED || !_pressed) return;
    _pressed = false;
    // A release outside the indicator ends the press without selecting.
    if (!touchArea().contains(p)) return;
    // Pending changes are laid out first, as the symbols' positions decide the page.
    validate();
    if (_symbols.empty()) return;
    const bool horizontal = _direction != DIRECTION_VERTICAL;
    auto centre = [&](const display::DisplayObjectPtr& s) {
        return horizontal ? s->x() + s->width() / 2 : s->y() + s->height() / 2;
    };
    double at = horizontal ? p.x : p.y;
    if (_interactionMode == INTERACTION_MODE_PRECISE) {
        int best = _selectedIndex;
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < _symbols.size(); ++i) {
            double d = std::fabs(centre(_symbols[i]) - at);
            // A tap equally far from two symbols takes the lower index: with centres at 4 and 16,
            // a tap at 10 selects page 0.
            if (d < nearest) {
                nearest = d;
                best = static_cast<int>(i);
            }
        }
        setSelectedIndex(best);
        return;
    }
    double selected = centre(_symbols[static_cast<size_t>(_selectedIndex)]);
    // Stepping past the first or last page is clamped back by setSelectedIndex and announces
    // nothing; a tap exactly on the centre does nothing either.
    if (at < selected) setSelectedIndex(_selectedIndex - 1);
    else if (at > selected) setSelectedIndex(_selectedIndex + 1);
}

}  // namespace zentrove::platform::ui
