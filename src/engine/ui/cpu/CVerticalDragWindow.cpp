/*
 * Scrolls by moving a clipping window over still content, in three modes: dragging, gliding and
 * snapping back. Stage press and move events record the pointer, while the window itself moves in
 * update(), which the frame handler runs as many times as the clock asks. A release starts a glide
 * or, when the window is past an end, a snap, and a glide that dies out past an end also turns
 * into a snap. The modes share speed and maskRect, and a change to maskRect shows once
 * applyWindow() has run.
 */
#include "engine/ui/cpu/CVerticalDragWindow.h"

#include <cmath>
#include <cstdlib>

#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::Event;
using platform::display::DisplayEvents;
using platform::display::MouseEvent;

CVerticalDragWindow::CVerticalDragWindow(int width, int height, int startGap_, int startX_)
    : maskRect{0, 0, static_cast<double>(width), static_cast<double>(height)}, startGap(startGap_), startX(startX_) {
    applyWindow();
    // The position is stored before the handler runs, because onStartDrag() and onMove() read it
    // through contentMouseY().
    auto track = [this](Event& e) {
        if (auto* m = e.as<MouseEvent>()) {
            _lastStageX = m->stageX();
            _lastStageY = m->stageY();
        }
    };
    _onAdded = platform::listener(_life.wrap([this] { addListener(); }));
    _onRemoved = platform::listener(_life.wrap([this] { removeListener(); }));
    _onDown = platform::listener(_life.wrap([this, track](Event& e) {
        track(e);
        onStartDrag();
    }));
    _onUp = platform::listener(_life.wrap([this] { onStopDrag(); }));
    _onFrame = platform::listener(_life.wrap([this] { _onEnterFrame(); }));
    _onMoveEvent = platform::listener(_life.wrap([this, track](Event& e) {
        track(e);
        onMove();
    }));
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
}

// The added and removed listeners swap places, so each stay on the stage registers the rest once.
// Releases are heard on the stage, so one outside the window still ends the drag.
void CVerticalDragWindow::addListener() {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    addEventListener(DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    auto* s = stage();
    if (!s) return;
    _stage = s->weak_from_this();
    _stagePresses.add({*s, MouseEvent::MOUSE_DOWN, _onDown});
    _stagePresses.add({*s, MouseEvent::MOUSE_UP, _onUp});
    addEventListener(DisplayEvents::ENTER_FRAME, _onFrame);
}

void CVerticalDragWindow::removeListener() {
    removeEventListener(DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    removeEventListener(DisplayEvents::ENTER_FRAME, _onFrame);
    _stagePresses.clear();
    _stageMove.reset();
    _stage.reset();
}

// With the window scrolled to y 200 and the pointer 30 below its top, localY is 30 and the result
// 230.
double CVerticalDragWindow::contentMouseY(double* localX, double* localY) const {
    auto p = globalToLocal({_lastStageX, _lastStageY});
    if (localX) *localX = p.x;
    if (localY) *localY = p.y;
    return p.y + (scrollRect() ? scrollRect()->y : 0);
}

void CVerticalDragWindow::onStopDrag() {
    _stageMove.reset();
    // The stage reports releases that began elsewhere too; isMove lets only a drag of this window
    // start a glide or snap.
    if (isMove) {
        isMove = false;
        if (!checkLocal()) {
            // A release at speed 20 gives 30, and the first glide step cuts it to 24 before
            // slowDown() has its turn.
            speed *= 1.5;
            isSlide = true;
        } else {
            isSlide = false;
            roll();
        }
    }
    setMouseChildren(true);
}

void CVerticalDragWindow::_onEnterFrame() {
    auto* rt = platform::Runtime::current();
    double now = rt ? rt->clock().nowMillis() : 0.0;
    if (!_lastTime) _lastTime = now;
    // Rounds to the nearest whole step: 100 ms runs three updates. The first frame only sets the
    // time base and runs none.
    double steps = std::floor((now - *_lastTime) / STEP_MS + 0.5);
    for (int i = 0; i < static_cast<int>(steps); ++i) update();
    _lastTime = now;
}

void CVerticalDragWindow::onStartDrag() {
    double lx = 0, ly = 0;
    double my = contentMouseY(&lx, &ly);
    if (!(lx > 0 && lx < maskRect.width && ly > 0 && ly < maskRect.height)) return;
    // Both start equal, so a press without movement gives speed 0.
    oldMouse = currentMouse = static_cast<int>(my);
    isMove = true;
    isSlide = false;
    // Pressed again without a release: the registration it has stays.
    if (auto s = _stage.lock(); s && !_stageMove.active()) _stageMove = {*s, MouseEvent::MOUSE_MOVE, _onMoveEvent};
    pressed(currentMouse);
}

void CVerticalDragWindow::onMove() {
    // The hook runs first and still sees the previous currentMouse.
    dragging();
    currentMouse = static_cast<int>(contentMouseY());
}

void CVerticalDragWindow::update() {
    if (!stepsRun()) return;
    if (isMove) {
        // A finger moving up lowers currentMouse, so speed is positive and the window goes down
        // the content.
        speed = oldMouse - currentMouse;
        oldMouse = currentMouse;
    } else if (isSlide) {
        speed *= 0.8;
        if (speed > -0.5 && speed < 0.5) {
            speed = 0;
            roll();
            isSlide = false;
            return;
        }
    } else if (isAutoRoll) {
        --rollTimes;
        // Stopping at -1 rather than 0 lets the step that counts down to 0 still move, so
        // rollTimes moves are made in full.
        if (rollTimes == -1) {
            speed = 0;
            isAutoRoll = false;
        }
    }
    if (speed != 0) {
        move();
        afterMove();
    }
}

// Nothing is clamped here; a y past the ends stays until a drag or glide finishes and roll()
// corrects it.
void CVerticalDragWindow::_scrollToY(double y) {
    maskRect.y = y;
    applyWindow();
}

void CVerticalDragWindow::move() {
    double top = 0, bottom = 0;
    if (!contentEnds(top, bottom)) return;
    if (!isAutoRoll) slowDown();
    maskRect.y += speed;
    applyWindow();
}

// True when the window shows space past either end. It is also true without content, where roll()
// then does nothing.
bool CVerticalDragWindow::checkLocal() const {
    double top = 0, bottom = 0;
    if (!contentEnds(top, bottom)) return true;
    return top > maskRect.y || bottom < maskRect.y + maskRect.height;
}

// Content shorter than the window lines up with its top, less startGap. The distance is split into
// equal steps of at most 70: with top 0, no gap and the window at -150, d is 150, rollTimes 3 and
// speed 50.
void CVerticalDragWindow::roll() {
    double top = 0, bottom = 0;
    if (!contentEnds(top, bottom)) return;
    double d = 0;
    if (bottom - top <= maskRect.height || top - startGap - maskRect.y > 0) {
        d = top - maskRect.y - startGap;
    } else if (bottom < maskRect.y + maskRect.height) {
        d = bottom - (maskRect.y + maskRect.height);
    } else {
        return;
    }
    if (d == 0) return;
    rollTimes = std::abs(static_cast<int>(d / 70)) + (std::fmod(d, 70.0) == 0 ? 0 : 1);
    speed = d / rollTimes;
    isSlide = false;
    isAutoRoll = true;
}

void CVerticalDragWindow::dispose() {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    releaseContent();
    _scrollToY(0);
}

}  // namespace zentrove
