/*
 * Moves a view port behind a clip rectangle by touch, by animation or by direct calls. onTouch
 * follows one finger and records samples of it; on release finishRelease chooses between a page
 * snap, a return to the edge, a throw or plain completion. startAnimation sets up the movement and
 * onFrame advances it on each frame event. These paths all move the content through the two
 * position setters, which place the view port and dispatch "scroll". The range comes from draw, so
 * code that depends on it validates first.
 */
#include "platform/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/TouchEvent.h"

namespace zentrove::platform::ui {

namespace {
// Below this speed (points per ms) a release throws nothing.
constexpr double kMinThrowSpeed = 0.02;
// Only the last moves before the release count for its speed.
constexpr double kSampleWindowMs = 100;

double easeOutCubic(double t) {
    double u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

Scroller::Scroller() : _viewPort(std::make_shared<gpu::GpuSprite>()) {
    _viewPort->setName("viewPort");
    addChild(_viewPort);
    _touch = listener([this](Event& e) { onTouch(e); });
    addEventListener(gpu::TouchEvent::TOUCH, _touch);
    _frame = listener([this](Event& e) { onFrame(e); });
    _offStage = listener([this] {
        // A touch cannot end while off the stage, and no frame would finish an animation.
        _touchId = -1;
        _dragging = _dragH = _dragV = false;
        _stoppedByPress = false;
        // An interrupted animation is taken to its target at once; otherwise content dragged past
        // an end returns into the range.
        if (_animating) {
            stopScrolling();
            setPositions(_toH, _toV);
        } else {
            setPositions(clampH(_hPos), clampV(_vPos));
        }
    });
    addEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _offStage);
}

// Without a runtime the time stands at 0, so the samples of a drag span no time and its release
// throws nothing.
double Scroller::nowMs() {
    Runtime* rt = Runtime::current();
    return rt ? static_cast<double>(rt->clock().nowMicros()) / 1000.0 : 0;
}

// A negative explicit size means none was set. The view is then as large as the content, which
// leaves nothing to scroll.
double Scroller::viewWidth() const { return _explicitWidth >= 0 ? _explicitWidth : contentWidth(); }
double Scroller::viewHeight() const { return _explicitHeight >= 0 ? _explicitHeight : contentHeight(); }

// Measured from the view port's origin, not from its leftmost child: one child at x 20 with width
// 100 gives 120.
double Scroller::contentWidth() const {
    display::Rectangle b = _viewPort->localBounds();
    return std::max(0.0, b.x + b.width);
}
double Scroller::contentHeight() const {
    display::Rectangle b = _viewPort->localBounds();
    return std::max(0.0, b.y + b.height);
}

display::Rectangle Scroller::measuredBounds() const { return {0, 0, viewWidth(), viewHeight()}; }

double Scroller::pageWidth() const { return _pageWidth > 0 ? _pageWidth : viewWidth(); }
double Scroller::pageHeight() const { return _pageHeight > 0 ? _pageHeight : viewHeight(); }

// Gives the nearest page, not the last one passed: with pages of 200, position 250 is page 1 and
// 300 is page 2.
int Scroller::horizontalPageIndex() const {
    double p = pageWidth();
    return p > 0 ? static_cast<int>(std::lround((_hPos - _minH) / p)) : 0;
}
int Scroller::verticalPageIndex() const {
    double p = pageHeight();
    return p > 0 ? static_cast<int>(std::lround((_vPos - _minV) / p)) : 0;
}

bool Scroller::scrollsHorizontally() const {
    if (_hPolicy == POLICY_OFF) return false;
    return _hPolicy == POLICY_ON || _maxH > _minH;
}
bool Scroller::scrollsVertically() const {
    if (_vPolicy == POLICY_OFF) return false;
    return _vPolicy == POLICY_ON || _maxV > _minV;
}

// Content of 500 in a view of 200 scrolls from 0 to 300; smaller content gives an empty range,
// which the "auto" policy takes as not scrolling.
void Scroller::calculateScrollRange() {
    _minH = 0;
    _minV = 0;
    _maxH = std::max(0.0, contentWidth() - viewWidth());
    _maxV = std::max(0.0, contentHeight() - viewHeight());
}

void Scroller::refreshClipRect() { setScrollRect(display::Rectangle{0, 0, viewWidth(), viewHeight()}); }

void Scroller::layoutChildren() {
    _viewPort->setX(-_hPos);
    _viewPort->setY(-_vPos);
}

void Scroller::draw() {
    calculateScrollRange();
    refreshClipRect();
    layoutChildren();
}

// The upper bound is raised to the minimum when it lies below it, because std::clamp needs ordered
// bounds.
double Scroller::clampH(double v) const { return std::clamp(v, _minH, std::max(_minH, _maxH)); }
double Scroller::clampV(double v) const { return std::clamp(v, _minV, std::max(_minV, _maxV)); }

// Does not clamp, since an elastic drag has to go past the ends. The view port is moved before the
// event, so listeners find the content already in place.
void Scroller::setHorizontalScrollPosition(double v) {
    if (std::isnan(v) || v == _hPos) return;
    _hPos = v;
    layoutChildren();
    invalidate(INVALIDATION_FLAG_SCROLL);
    dispatchEventWith(SCROLL);
}

void Scroller::setVerticalScrollPosition(double v) {
    if (std::isnan(v) || v == _vPos) return;
    _vPos = v;
    layoutChildren();
    invalidate(INVALIDATION_FLAG_SCROLL);
    dispatchEventWith(SCROLL);
}

// Goes through the virtual setters so that overrides take part. When both axes change, "scroll" is
// dispatched twice, the first time with the old vertical position.
void Scroller::setPositions(double h, double v) {
    setHorizontalScrollPosition(h);
    setVerticalScrollPosition(v);
}

void Scroller::setIsEnabled(bool v) {
    Control::setIsEnabled(v);
    if (!v) {
        // onTouch ignores events while disabled and would miss the end of this touch, so it is let
        // go here.
        _touchId = -1;
        _dragging = _dragH = _dragV = false;
        _stoppedByPress = false;
    }
}

// Pulls a position beyond an end back towards it: with a maximum of 300 and elasticity 0.33, a
// drag to 400 shows 333. Without elastic edges it stops at 300.
double Scroller::elasticOffset(double pos, double min, double max) const {
    if (pos < min) return _elastic ? min + (pos - min) * _elasticity : min;
    if (pos > max) return _elastic ? max + (pos - max) * _elasticity : max;
    return pos;
}

void Scroller::onTouch(Event& e) {
    auto* te = dynamic_cast<gpu::TouchEvent*>(&e);
    if (!te || !_enabled) return;
    const gpu::Touch* t = te->getTouch(this);
    if (!t) return;
    display::Point p = t->getLocation(*this);
    if (_touchId < 0) {
        if (t->phase != gpu::TouchPhase::BEGAN) return;
        // The scroll range must be current before the drag tests and limits below use it.
        if (isInvalid()) validate();
        // A press during a throw or snap stops it where it is. That press is no
        // tap: "scroll" tells those following the touch (the renderers) that the
        // content was moving when it began.
        _stoppedByPress = _animating;
        _touchId = t->id;
        _startX = p.x;
        _startY = p.y;
        _startH = _hPos;
        _startV = _vPos;
        _dragging = _dragH = _dragV = false;
        _samples.clear();
        _samples.push_back({nowMs(), p.x, p.y});
        if (_stoppedByPress) {
            stopScrolling();
            dispatchEventWith(SCROLL);
        }
        return;
    }
    if (t->id != _touchId) return;  // a second finger
    if (t->phase == gpu::TouchPhase::MOVED) {
        if (!_dragging) {
            bool h = scrollsHorizontally() && std::abs(p.x - _startX) >= _minDrag;
            bool v = scrollsVertically() && std::abs(p.y - _startY) >= _minDrag;
            // Until the threshold is reached the touch may still be a tap, so nothing moves. Once
            // one axis passes it, all axes that scroll follow the finger.
            if (!h && !v) return;
            _dragging = true;
            _dragH = scrollsHorizontally();
            _dragV = scrollsVertically();
            // The content follows from here, without jumping by the threshold.
            _startX = p.x;
            _startY = p.y;
            _startH = _hPos;
            _startV = _vPos;
            dispatchEventWith(SCROLL_START);
        }
        _samples.push_back({nowMs(), p.x, p.y});
        if (_samples.size() > 16) _samples.erase(_samples.begin());
        // The content goes with the finger, so the position runs against it: from 50, a finger
        // moving 20 to the right gives 30.
        double h = _dragH ? elasticOffset(_startH - (p.x - _startX), _minH, _maxH) : _hPos;
        double v = _dragV ? elasticOffset(_startV - (p.y - _startY), _minV, _maxV) : _vPos;
        setPositions(h, v);
        return;
    }
    if (t->phase == gpu::TouchPhase::ENDED) {
        _touchId = -1;
        if (!_dragging) {
            // Content stopped past an end or between pages goes where it belongs.
            if (_stoppedByPress) {
                _stoppedByPress = false;
                _velH = _velV = 0;
                finishRelease();
            }
            return;
        }
        _stoppedByPress = false;
        _samples.push_back({nowMs(), p.x, p.y});
        // The finger's speed over the last moves, in scroll positions per ms.
        const Sample& last = _samples.back();
        const Sample* first = &last;
        // Walks back from the release to the oldest sample within the window. A finger that rested
        // longer than that leaves only the release itself, so dt is 0 and there is no throw.
        for (auto it = _samples.rbegin(); it != _samples.rend(); ++it) {
            if (last.ms - it->ms > kSampleWindowMs) break;
            first = &*it;
        }
        double dt = last.ms - first->ms;
        _velH = _dragH && dt > 0 ? -(last.x - first->x) / dt : 0;
        _velV = _dragV && dt > 0 ? -(last.y - first->y) / dt : 0;
        // Cleared first, because finishRelease may dispatch "scrollComplete" at once and
        // isScrolling should not report the drag by then.
        _dragging = _dragH = _dragV = false;
        finishRelease();
    }
}

// Decides what follows a release. It ends in an animation or in an immediate "scrollComplete", so
// listeners get an end to the scroll even when nothing has to move.
void Scroller::finishRelease() {
    bool outH = _hPos != clampH(_hPos), outV = _vPos != clampV(_vPos);
    if (_snapToPages) {
        auto page = [](double pos, double min, double size, double vel) {
            if (size <= 0) return pos;
            double i = std::round((pos - min) / size);
            // A fling faster than 0.2 points per ms goes on to the next page in its direction,
            // unless rounding already chose it. With pages of 200, position 230 returns to 200
            // when slow but goes to 400 at speed 0.5; 330 goes to 400 either way.
            if (vel > kMinThrowSpeed * 10 && min + i * size < pos) i += 1;
            if (vel < -kMinThrowSpeed * 10 && min + i * size > pos) i -= 1;
            return min + i * size;
        };
        double h = clampH(page(_hPos, _minH, pageWidth(), _velH));
        double v = clampV(page(_vPos, _minV, pageHeight(), _velV));
        _velH = _velV = 0;
        if (h != _hPos || v != _vPos) {
            startAnimation(h, v, _pageThrowDuration, false);
        } else {
            dispatchEventWith(SCROLL_COMPLETE);
        }
        return;
    }
    if (outH || outV) {
        _velH = _velV = 0;
        // One axis outside its range is enough to give up the throw on both; the axis inside keeps
        // its position.
        startAnimation(clampH(_hPos), clampV(_vPos), _snapDuration, false);
        return;
    }
    if (std::abs(_velH) < kMinThrowSpeed) _velH = 0;
    if (std::abs(_velV) < kMinThrowSpeed) _velV = 0;
    if (_velH == 0 && _velV == 0) {
        dispatchEventWith(SCROLL_COMPLETE);
        return;
    }
    // The speed falls by decelerationRate each ms; the throw ends at the
    // slowest speed worth moving, or at an end of the content.
    double lr = std::log(_deceleration);
    // Finds where one axis stops and after how many ms. The speed after t ms is vel times rate to
    // the power t, and its sum over time gives the distance. At speed 1 and rate 0.998 it takes
    // about 1954 ms to slow to 0.02, covering about 490 points. A rate of 1 or more would never
    // slow down, so the axis stays put.
    auto axis = [&](double pos, double vel, double min, double max, double& to) {
        if (vel == 0 || lr >= 0) {
            to = pos;
            return 0.0;
        }
        double t = std::log(kMinThrowSpeed / std::abs(vel)) / lr;
        to = pos + vel * (std::pow(_deceleration, t) - 1) / lr;
        double edge = to < min ? min : (to > max ? max : to);
        if (edge != to) {
            // Solves the same distance formula for the time at which the edge is reached. With the
            // edge 100 points away in that example, k is about 0.8 and the throw lasts about 112
            // ms.
            double k = 1 + (edge - pos) * lr / vel;
            t = k > 0 ? std::log(k) / lr : t;
            to = edge;
        }
        return t;
    };
    double toH = _hPos, toV = _vPos;
    double tH = axis(_hPos, _velH, _minH, std::max(_minH, _maxH), toH);
    double tV = axis(_vPos, _velV, _minV, std::max(_minV, _maxV), toV);
    // The longer axis sets the duration; onFrame holds the other at its target meanwhile.
    startAnimation(toH, toV, std::max(tH, tV) / 1000.0, true);
}

void Scroller::startAnimation(double toH, double toV, double seconds, bool throwCurve) {
    _fromH = _hPos;
    _fromV = _vPos;
    _toH = toH;
    _toV = toV;
    _animElapsed = 0;
    _animDuration = seconds;
    _throwCurve = throwCurve;
    if (seconds <= 0) {
        setPositions(toH, toV);
        dispatchEventWith(SCROLL_COMPLETE);
        return;
    }
    // A running animation is only given new targets, as its frame listener is already in place.
    if (!_animating) addEventListener(display::DisplayEvents::ENTER_FRAME, _frame);
    _animating = true;
}

// Leaves the content where it stands and dispatches nothing.
void Scroller::stopScrolling() {
    if (!_animating) return;
    _animating = false;
    removeEventListener(display::DisplayEvents::ENTER_FRAME, _frame);
}

void Scroller::onFrame(Event& e) {
    if (!_animating) return;
    // The frame event carries the seconds passed; without a number no time passes.
    double seconds = e.data().is_number() ? e.data().get<double>() : 0;
    _animElapsed += seconds;
    double h, v;
    // The last frame takes the exact targets, so rounding in the curves cannot leave the content
    // slightly off.
    if (_animElapsed >= _animDuration) {
        h = _toH;
        v = _toV;
    } else if (_throwCurve) {
        double ms = _animElapsed * 1000, lr = std::log(_deceleration);
        double k = (std::pow(_deceleration, ms) - 1) / lr;
        h = _velH != 0 ? _fromH + _velH * k : _fromH;
        v = _velV != 0 ? _fromV + _velV * k : _fromV;
        // An axis that reached its end stays there.
        h = _toH >= _fromH ? std::min(h, _toH) : std::max(h, _toH);
        v = _toV >= _fromV ? std::min(v, _toV) : std::max(v, _toV);
    } else {
        double k = easeOutCubic(_animElapsed / _animDuration);
        h = _fromH + (_toH - _fromH) * k;
        v = _fromV + (_toV - _fromV) * k;
    }
    bool done = _animElapsed >= _animDuration;
    // Stopped before the final events, so an animation that a listener starts in response is not
    // cancelled here.
    if (done) stopScrolling();
    setPositions(h, v);
    if (done) dispatchEventWith(SCROLL_COMPLETE);
}

void Scroller::scrollToPosition(double h, double v, double duration) {
    if (isInvalid()) validate();
    stopScrolling();
    _velH = _velV = 0;
    // NaN keeps that axis where it is, which lets a caller scroll just one.
    startAnimation(clampH(std::isnan(h) ? _hPos : h), clampV(std::isnan(v) ? _vPos : v), duration, false);
}

void Scroller::scrollToPageIndex(int h, int v, double duration) {
    scrollToPosition(_minH + h * pageWidth(), _minV + v * pageHeight(), duration);
}

display::DisplayObject* Scroller::hitTest(display::Point local, bool forTouch) {
    if (!visible() || (forTouch && !touchable())) return nullptr;
    // Tested before the children, so content clipped away outside the view takes no touches.
    if (!display::Rectangle{0, 0, viewWidth(), viewHeight()}.contains(local)) return nullptr;
    if (auto* hit = Control::hitTest(local, forTouch)) return hit;
    // Empty parts of the view take touches too, so a drag can start anywhere.
    return this;
}

}  // namespace zentrove::platform::ui
