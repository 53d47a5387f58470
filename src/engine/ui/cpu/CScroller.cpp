/*
 * Moves scrollTarget within scrollRect, which is a range for the target's x and y, not a visible
 * area. A press registers the frame and release handlers; each frame then samples the pointer and
 * places the target, and the release may start a fling, which onFrame advances, or a throw, which
 * a tween advances. Scrolling by call uses a tween too. Drags, flings and tweens report through
 * checkTargetPosition, where the owner's callback may correct the position. stopAllScrolling ends
 * whatever is running and comes before a new press or scripted scroll.
 */
#include "engine/ui/cpu/CScroller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/ThrowTween.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {

// int() of the classic runtime: toward zero.
double trunc(double v) { return std::isfinite(v) ? std::trunc(v) : 0; }

double bound(double v, double limit) { return std::clamp(v, -limit, limit); }

const std::string& propX() {
    static const std::string name = "x";
    return name;
}
const std::string& propY() {
    static const std::string name = "y";
    return name;
}

}  // namespace

// The listeners and handlers are made once and kept as members, because removing them takes the
// same objects that were added. They must exist before addEvents registers them.
CScroller::CScroller(platform::display::DisplayObjectPtr target, platform::display::ContainerPtr container,
                     Rectangle rect, bool bounce, platform::display::DisplayObjectPtr external,
                     CSystemEvent::MouseFn externalMouseUpFunc)
    : scrollTarget(std::move(target)),
      isBounce(bounce),
      mouseContainer(std::move(container)),
      externalContainer(std::move(external)),
      _externalMouseUpFunc(std::move(externalMouseUpFunc)) {
    // These are unregistered in the destructor; only the tween callbacks need the guard.
    _downListener = platform::listener([this](platform::Event& e) {
        if (auto* m = e.as<MouseEvent>()) onMouseDown(*m);
    });
    _moveListener = platform::listener([this](platform::Event& e) {
        if (auto* m = e.as<MouseEvent>()) _pointer = {m->stageX(), m->stageY()};
    });
    _frameFn = CSystemEvent::fn([this] { onFrame(); });
    _upFn = CSystemEvent::mouseFn([this](MouseEvent& e) { onMouseUp(e); });
    updateScrollRect(rect);
    addEvents();
}

CScroller::~CScroller() {
    // Nothing registered may outlive the scroller.
    if (autoTween) autoTween->kill();
    removeEvents();
}

void CScroller::addEvents() {
    if (mouseContainer) mouseContainer->addEventListener(MouseEvent::MOUSE_DOWN, _downListener);
    if (externalContainer) externalContainer->addEventListener(MouseEvent::MOUSE_DOWN, _downListener);
    // The external release handler is registered for as long as the scroller is active, whereas
    // _upFn is added on a press and removed on the release.
    if (_externalMouseUpFunc) CSystemEvent::addStageMouseUp(_externalMouseUpFunc);
    _active = true;
}

void CScroller::removeEvents() {
    if (mouseContainer) mouseContainer->removeEventListener(MouseEvent::MOUSE_DOWN, _downListener);
    if (externalContainer) externalContainer->removeEventListener(MouseEvent::MOUSE_DOWN, _downListener);
    if (_externalMouseUpFunc) CSystemEvent::removeStageMouseUp(_externalMouseUpFunc);
    CSystemEvent::removeStageMouseUp(_upFn);
    CSystemEvent::removeEnterFrame(_frameFn);
    listenPointer(false);
    _active = false;
}

// Starts with a removal, so repeated calls do not pile up listeners. The stage is remembered
// weakly, as the container may have left it by now and could no longer name it, and the stage
// itself may be gone.
void CScroller::listenPointer(bool on) {
    if (auto old = _pointerStage.lock()) {
        old->removeEventListener(MouseEvent::MOUSE_MOVE, _moveListener, true);
        old->removeEventListener(MouseEvent::MOUSE_MOVE, _moveListener, false);
    }
    _pointerStage.reset();
    if (!on || !mouseContainer) return;
    auto* stage = mouseContainer->stage();
    if (!stage) return;
    // Capture sees moves over any child; the target phase sees moves over the bare stage.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, _moveListener, true);
    stage->addEventListener(MouseEvent::MOUSE_MOVE, _moveListener, false);
    _pointerStage = stage->weak_from_this();
}

// Running motion is stopped before the target's position is noted; otherwise a tween could still
// shift the target away from the point the drag is measured from.
void CScroller::onMouseDown(MouseEvent& e) {
    stopAllScrolling();
    // The handlers are removed before being added, so a second press without a release in between
    // does not register them twice.
    CSystemEvent::removeEnterFrame(_frameFn);
    CSystemEvent::addEnterFrame(_frameFn);
    CSystemEvent::removeStageMouseUp(_upFn);
    CSystemEvent::addStageMouseUp(_upFn);
    // A fresh buffer keeps the positions of the last gesture out of this one's release speed.
    lastMousePositions = CFixArray<Point>();
    _pointer = {e.stageX(), e.stageY()};
    listenPointer(true);
    mouseDownPoint = _pointer;
    if (scrollTarget) mouseDownTargetPoision = Point{scrollTarget->x(), scrollTarget->y()};
    recordMousePoint();
}

// Runs once per frame, not once per mouse move, so a pointer held still fills the buffer with
// equal points and the release speed falls to 0. Dragging begins once either axis is beyond the
// threshold, and coming back within it does not end it.
void CScroller::recordMousePoint() {
    lastMousePositions.push(_pointer);
    if (!mouseDownPoint) return;
    if (std::fabs(_pointer.x - mouseDownPoint->x) > DRAG_THRESHOLD ||
        std::fabs(_pointer.y - mouseDownPoint->y) > DRAG_THRESHOLD) {
        setIsDraging(true);
    }
}

// The position is worked out from the press, not from the last frame, so truncation does not add
// up. With the target at -40, a press at 100 and the pointer at 130 it goes to -10. Both axes are
// written; holding one of them still is left to the owner's position callback.
void CScroller::followMousePoint() {
    if (!scrollTarget || !mouseDownPoint || !mouseDownTargetPoision) return;
    auto newest = lastMousePositions.getAtTail(0);
    if (!newest) return;
    scrollTarget->setX(trunc(mouseDownTargetPoision->x + newest->x - mouseDownPoint->x));
    scrollTarget->setY(trunc(mouseDownTargetPoision->y + newest->y - mouseDownPoint->y));
}

void CScroller::onFrame() {
    if (!scrollTarget) return;
    if (mouseDownPoint) {
        recordMousePoint();
        followMousePoint();
        checkTargetPosition(false);
    }
    // During a throw the tween owns the position, and adding velocity here would work against it.
    if (!gestureScrollVelocity || isBounceTrigger) return;
    const double oldX = scrollTarget->x();
    const double oldY = scrollTarget->y();
    scrollTarget->setX(oldX + gestureScrollVelocity->x);
    scrollTarget->setY(oldY + gestureScrollVelocity->y);
    checkTargetPosition(false);
    // The owner may have stopped everything meanwhile.
    if (!gestureScrollVelocity || !scrollTarget) return;
    // The change has the opposite sign to the velocity and so slows it. With a velocity of 3 and a
    // change of -1 the target moves 3, 2 and 1, and then the velocity of 0 ends the fling.
    gestureScrollVelocity->x += gestureScrollVelocityChange.x;
    gestureScrollVelocity->y += gestureScrollVelocityChange.y;
    const Point v = *gestureScrollVelocity;
    const Point dv = gestureScrollVelocityChange;
    const double x = scrollTarget->x(), y = scrollTarget->y();
    // The fling ends when the velocity has dropped below one step of change, or when the target
    // did not get anywhere because the owner put it back. One axis meeting this is enough to stop
    // both.
    if ((scrollRect.width != 0 && dv.x != 0 && std::fabs(v.x) < std::fabs(dv.x)) ||
        (scrollRect.height != 0 && dv.y != 0 && std::fabs(v.y) < std::fabs(dv.y)) ||
        (scrollRect.width != 0 && v.x != 0 && oldX == trunc(x)) ||
        (scrollRect.height != 0 && v.y != 0 && oldY == trunc(y))) {
        stopAllScrolling();
    }
}

// Clearing the press point makes onFrame stop following the pointer. The frame handler itself
// stays registered here, because a fling needs it.
void CScroller::onMouseUp(MouseEvent&) {
    mouseDownPoint.reset();
    mouseDownTargetPoision.reset();
    CSystemEvent::removeStageMouseUp(_upFn);
    listenPointer(false);
    startGestureScrolling();
    setIsDraging(false);
}

void CScroller::startGestureScrolling() {
    if (!scrollTarget) return;
    // The speed comes from the last five samples at most. A single sample makes newest and older
    // the same point, which gives a speed of 0.
    const int count = std::min(lastMousePositions.length(), 5);
    std::optional<Point> newest, older;
    if (count > 0) {
        newest = lastMousePositions.getAtTail(0);
        older = lastMousePositions.getAtTail(count - 1);
    }
    // Without bounce there is neither fling nor throw: the target stays where it was let go.
    if (!isBounce) return;

    const double x = scrollTarget->x(), y = scrollTarget->y();
    // The comparisons include the limits, so a target resting exactly on an end takes the throw
    // and not the fling. An axis without range is left out, or its fixed position would count as
    // an end.
    if (scrollRect.height != 0 && (y <= scrollRect.y || y >= scrollRect.bottom())) isBounceTrigger = true;
    if (scrollRect.width != 0 && (x <= scrollRect.x || x >= scrollRect.right())) isBounceTrigger = true;

    if (isBounceTrigger) {
        if (scrollRect.width != 0) {
            double v = 0;
            if (newest && older) {
                // With five samples from 0 to 60, 60 / 5 is 12 and a quarter of that is 3. Without
                // samples, as when the target was moved by call before a press, an eighth of the
                // first velocity is used.
                v = trunc(trunc((newest->x - older->x) / count) / 4);
            } else if (gestureScrollFirstVelocity) {
                v = trunc(gestureScrollFirstVelocity->x / 8);
            }
            throwAxis(true, static_cast<int>(bound(v, GESTURE_SCROLL_MAX_SPEED / 2)));
        }
        if (scrollRect.height != 0) {
            double v = 0;
            if (newest && older) {
                v = trunc(trunc((newest->y - older->y) / count) / 4);
            } else if (gestureScrollFirstVelocity) {
                v = trunc(gestureScrollFirstVelocity->y / 8);
            }
            throwAxis(false, static_cast<int>(bound(v, GESTURE_SCROLL_MAX_SPEED / 2)));
        }
        return;
    }

    double vx = 0, vy = 0, dx = 0, dy = 0;
    if (newest && older) {
        if (scrollRect.width != 0) {
            vx = bound(trunc((newest->x - older->x) / count) * GESTURE_SCROLL_FACTOR, GESTURE_SCROLL_MAX_SPEED);
            // The change points against the motion and stays 0 on an axis at rest, so onFrame does
            // not set that axis moving.
            if (vx != 0) dx = vx > 0 ? -GESTURE_SCROLL_SPEED_CHANGE : GESTURE_SCROLL_SPEED_CHANGE;
        }
        if (scrollRect.height != 0) {
            vy = bound(trunc((newest->y - older->y) / count) * GESTURE_SCROLL_FACTOR, GESTURE_SCROLL_MAX_SPEED);
            if (vy != 0) dy = vy > 0 ? -GESTURE_SCROLL_SPEED_CHANGE : GESTURE_SCROLL_SPEED_CHANGE;
        }
    }
    if (vx != 0 || vy != 0) {
        gestureScrollVelocityChange = {dx, dy};
        gestureScrollVelocity = Point{vx, vy};
        gestureScrollFirstVelocity = Point{vx, vy};
    } else {
        // No speed on either axis means nothing to fling, and this also takes the frame handler
        // off.
        stopAllScrolling();
    }
}

// Completion goes through stopAllScrolling, which clears isBounceTrigger, so a later overshoot can
// be thrown back again.
void CScroller::throwAxis(bool horizontal, int velocity) {
    platform::ThrowVars vars;
    vars.property = horizontal ? propX() : propY();
    vars.velocity = velocity;
    vars.resistance = horizontal ? velocity / 2 : velocity / 3;
    vars.min = horizontal ? scrollRect.x : scrollRect.y;
    vars.max = 0;
    vars.ease = platform::Ease::quintOut;
    vars.minDuration = 0.3;
    vars.maxDuration = 0.8;
    vars.overshootTolerance = 0.3;
    vars.onUpdate = _guard.wrap([this] { onTweenUpdate(); });
    vars.onComplete = _guard.wrap([this] { stopAllScrolling(); });
    autoTween = platform::ThrowTween::start(scrollTarget, vars);
}

// Uses the last two samples at most, and gives no value when there are none, so
// checkTargetPosition tries again on its next call. Samples at 100 and 130 give 30 / 2 * 2, a
// velocity of 30, before the limit is applied.
std::optional<CScroller::Point> CScroller::calcFirstVelocity() const {
    const int count = std::min(lastMousePositions.length(), 2);
    if (count <= 0) return std::nullopt;
    auto newest = lastMousePositions.getAtTail(0);
    auto older = lastMousePositions.getAtTail(count - 1);
    if (!newest || !older) return std::nullopt;
    Point v;
    if (scrollRect.width != 0) v.x = bound(trunc((newest->x - older->x) / count) * 2, GESTURE_SCROLL_MAX_SPEED);
    if (scrollRect.height != 0) v.y = bound(trunc((newest->y - older->y) / count) * 2, GESTURE_SCROLL_MAX_SPEED);
    return v;
}

// End changes are judged on the position before the owner's correction. The last position is
// stored after it, so the next comparison starts from where the target really stands.
void CScroller::checkTargetPosition(bool isNeedEndCallback) {
    if (!scrollTarget) return;
    if (!gestureScrollFirstVelocity) gestureScrollFirstVelocity = calcFirstVelocity();
    checkScrollEndChange(isNeedEndCallback);
    if (positionChangeCallback && (scrollTarget->x() != lastTargetX || scrollTarget->y() != lastTargetY)) {
        // Calls a copy, since the callback may call destroy, which clears the member while it
        // would still be running.
        auto cb = positionChangeCallback;
        cb();
        if (!scrollTarget) return;
    }
    lastTargetX = scrollTarget->x();
    lastTargetY = scrollTarget->y();
}

// An end counts as reached when the position equals it exactly. The names follow the range, not
// the content: with y from -300 to 0, top is set at -300, where the last of the content shows, and
// bottom at 0. An axis with no range has both of its ends set at once.
void CScroller::checkScrollEndChange(bool isNeedEndCallback) {
    const double x = scrollTarget->x(), y = scrollTarget->y();
    const bool moved = x != lastTargetX || y != lastTargetY;
    const bool right = x == scrollRect.right();
    const bool left = x == scrollRect.x;
    const bool bottom = y == scrollRect.bottom();
    const bool top = y == scrollRect.y;
    // Has to be worked out before the stored flags are overwritten below, as it compares with the
    // previous ones.
    const bool changed =
        moved && (right != arriveRightEnd || left != arriveLeftEnd || bottom != arriveBottomEnd || top != arriveTopEnd);
    arriveRightEnd = right;
    arriveLeftEnd = left;
    arriveBottomEnd = bottom;
    arriveTopEnd = top;
    if ((isNeedEndCallback || changed) && scrollEndCallback) {
        auto cb = scrollEndCallback;
        cb(arriveLeftEnd, arriveRightEnd, arriveTopEnd, arriveBottomEnd);
    }
}

void CScroller::scrollOffset(int offsetX, int offsetY, int ms, std::optional<platform::TweenVars> tween) {
    if (!scrollTarget) return;
    const double nx = scrollTarget->x() + offsetX;
    const double ny = scrollTarget->y() + offsetY;
    // A fraction is rounded onward in the direction of travel: from -10.5 an offset of 3 gives -7,
    // and one of -3 gives -14.
    scrollTo(static_cast<int>(offsetX > 0 ? std::ceil(nx) : std::floor(nx)),
             static_cast<int>(offsetY > 0 ? std::ceil(ny) : std::floor(ny)), ms, std::move(tween));
}

// The goal is held within scrollRect before the tween starts. Given settings keep their other
// properties and their completion handler, unless cb replaces it, but their update handler is
// replaced so that the motion is still checked.
void CScroller::scrollTo(int targetX, int targetY, int ms, std::optional<platform::TweenVars> tween,
                         std::function<void()> cb) {
    stopAllScrolling();
    double tx = targetX, ty = targetY;
    if (tx < scrollRect.x) {
        tx = scrollRect.x;
    } else if (tx > scrollRect.right()) {
        tx = scrollRect.right();
    }
    if (ty < scrollRect.y) {
        ty = scrollRect.y;
    } else if (ty > scrollRect.bottom()) {
        ty = scrollRect.bottom();
    }
    platform::TweenVars vars = tween ? std::move(*tween) : platform::TweenVars{};
    // x and y join what the given settings tween already.
    std::erase_if(vars.props, [](const auto& p) { return p.first == propX() || p.first == propY(); });
    vars.props.emplace_back(propX(), tx);
    vars.props.emplace_back(propY(), ty);
    vars.onUpdate = _guard.wrap([this] { onTweenUpdate(); });
    if (cb) vars.onComplete = std::move(cb);
    startAutoTween(ms, vars);
}

// Just the signs of targetX and targetY matter, and 0 leaves that axis out. Unlike scrollTo, it
// drops the properties in the given settings.
void CScroller::scrollToEnd(int targetX, int targetY, int ms, std::optional<platform::TweenVars> tween) {
    stopAllScrolling();
    if (!scrollTarget) return;
    platform::TweenVars vars = tween ? std::move(*tween) : platform::TweenVars{};
    vars.props.clear();
    double distance = 0;
    if (targetX != 0) {
        const double endX = targetX > 0 ? scrollRect.right() : scrollRect.x;
        distance = std::fabs(endX - scrollTarget->x());
        vars.props.emplace_back(propX(), endX);
    }
    if (targetY != 0) {
        const double endY = targetY > 0 ? scrollRect.bottom() : scrollRect.y;
        distance = std::max(std::fabs(endY - scrollTarget->y()), distance);
        vars.props.emplace_back(propY(), endY);
    }
    vars.onUpdate = _guard.wrap([this] { onTweenUpdate(); });
    // Short ways take proportionally less time, measured on the axis with the longer way: 50 px at
    // 1000 ms take 250 ms, and a target already at the end takes 0.
    if (distance < 200) ms = static_cast<int>(trunc(ms * distance / 200));
    startAutoTween(ms, vars);
}

void CScroller::startAutoTween(int ms, const platform::TweenVars& vars) {
    if (!scrollTarget) return;
    autoTween = platform::TweenLib::to(scrollTarget, ms / 1000.0, vars);
}

void CScroller::onTweenUpdate() { checkTargetPosition(false); }

// Besides fling and tween this takes off the frame handler, so a drag in progress stops following
// the pointer until the next press.
void CScroller::stopAllScrolling() {
    gestureScrollVelocity.reset();
    if (autoTween) {
        // The member is emptied before the kill, so a call that comes back here during it finds no
        // tween to kill a second time.
        auto t = std::move(autoTween);
        autoTween.reset();
        t->kill();
    }
    CSystemEvent::removeEnterFrame(_frameFn);
    isBounceTrigger = false;
}

// The drag goes on although the container takes no mouse input now, because moves and the release
// are heard on the stage. Children are switched one level deep.
void CScroller::setIsDraging(bool flag) {
    isDraging = flag;
    if (!mouseContainer) return;
    mouseContainer->setMouseEnabled(!flag);
    mouseContainer->setMouseChildren(!flag);
    for (const auto& child : mouseContainer->children()) {
        child->setMouseEnabled(!flag);
        if (child->isContainer())
            static_cast<platform::display::DisplayObjectContainer&>(*child).setMouseChildren(!flag);
    }
}

// The tween is killed and the handlers are removed before the callbacks are dropped, so the owner
// hears nothing more from motion already under way.
void CScroller::destroy() {
    stopAllScrolling();
    removeEvents();
    scrollEndCallback = nullptr;
    positionChangeCallback = nullptr;
}

// Acts on a change of state alone, so calling it twice does not register the listeners twice.
// Switching off removes the frame handler and with it a fling, but a running tween carries on.
void CScroller::setActive(bool flag) {
    if (flag && !_active) {
        addEvents();
    } else if (!flag && _active) {
        removeEvents();
    }
}

}  // namespace zentrove
