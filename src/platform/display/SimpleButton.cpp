/*
 * Keeps one state picture at a time as the button's child and follows a press from the button to
 * its release on the stage. The press listener shows the down picture and registers for the
 * release, whose listener unregisters and shows the up picture. Setting an up, over or down
 * picture runs show again, so the child keeps matching _state.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/MouseEvent.h"

namespace zentrove::platform::display {

SimpleButton::SimpleButton() {
    setMouseChildren(false);
    _onStageUp = listener([this] {
        stopListeningToStage();
        show(State::Up);
    });
    _onDown = listener([this] {
        if (!_enabled) return;
        show(State::Down);
        // The release may happen anywhere: the stage hears it first (capture), or
        // as the target itself when nothing else lies under the pointer.
        if (auto* s = stage(); s && !_listening) {
            _listening = true;
            // Held weakly: the button may leave this stage before the release, when stage() no
            // longer leads to it, and must not keep it alive.
            _listeningStage = s->weak_from_this();
            s->addEventListener(MouseEvent::MOUSE_UP, _onStageUp, true);
            s->addEventListener(MouseEvent::MOUSE_UP, _onStageUp, false);
        }
    });
    addEventListener(MouseEvent::MOUSE_DOWN, _onDown);
}

DisplayObjectPtr SimpleButton::pictureOf(State s) const {
    switch (s) {
        case State::Down: return _down ? _down : _up;
        case State::Over: return _over ? _over : _up;
        case State::Up: break;
    }
    return _up;
}

void SimpleButton::show(State s) {
    _state = s;
    auto picture = pictureOf(s);
    // Also covers a missing down picture: pictureOf falls back to _up, so no child is swapped.
    if (picture == _shown) return;
    if (_shown) removeChild(_shown);
    _shown = picture;
    if (_shown) addChildAt(_shown, 0);
}

void SimpleButton::setUpState(DisplayObjectPtr s) {
    _up = std::move(s);
    // The child may be the old up picture standing in for another state, so show starts again from
    // none.
    _shown = nullptr;
    removeChildren();
    show(_state);
}

void SimpleButton::setOverState(DisplayObjectPtr s) {
    _over = std::move(s);
    show(_state);
}

void SimpleButton::setDownState(DisplayObjectPtr s) {
    _down = std::move(s);
    show(_state);
}

void SimpleButton::setEnabled(bool e) {
    _enabled = e;
    if (!e) show(State::Up);
}

Rectangle SimpleButton::localBounds() const { return Sprite::localBounds(); }

DisplayObject* SimpleButton::hitTestMouse(Point local, bool& hit) {
    hit = false;
    if (!visible()) return nullptr;
    const DisplayObjectPtr area = _hit ? _hit : _up;
    if (!area) return Sprite::hitTestMouse(local, hit);
    if (!area->transformationMatrix().invertible()) return nullptr;
    // The area need not be a child, so its own matrix is undone here: moved by (10, 0), it is
    // asked about (5, 5) for a local (15, 5).
    Point p = area->transformationMatrix().inverted().apply(local);
    area->hitTestMouse(p, hit);
    if (!hit) return nullptr;
    // A disabled button gives null with hit still true, so the caller can tell a covered point
    // from a miss.
    return mouseEnabled() && _enabled ? this : nullptr;
}

void SimpleButton::stopListeningToStage() {
    _listening = false;
    auto s = _listeningStage.lock();
    _listeningStage.reset();
    if (!s) return;
    s->removeEventListener(MouseEvent::MOUSE_UP, _onStageUp, true);
    s->removeEventListener(MouseEvent::MOUSE_UP, _onStageUp, false);
}

void SimpleButton::dispose() {
    stopListeningToStage();
    // Pictures not shown are not children and are disposed of here; the shown one is left to
    // Sprite::dispose.
    for (auto* s : {&_up, &_over, &_down, &_hit})
        if (*s && *s != _shown) (*s)->dispose();
    Sprite::dispose();
}

}  // namespace zentrove::platform::display
