/*
 * Turns pointer positions into mouse events on the display tree. The three pointer methods first
 * record the new state, then find the object with targetAt and dispatch through send, so listeners
 * already read the new position and button. A press is remembered weakly until the next release,
 * which decides whether a click follows.
 */
#include "platform/display/Stage.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove::platform::display {

void Stage::setSize(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    dispatchEventWith(DisplayEvents::RESIZE);
}

DisplayObject* Stage::targetAt(double x, double y) {
    bool hit = false;
    DisplayObject* t = nullptr;
    // Goes from the highest index down, so where children overlap the later one wins.
    for (int i = numChildren() - 1; i >= 0 && !t; --i) {
        auto c = getChildAt(i);
        // A collapsed matrix, such as one with scale 0, cannot bring the point into the child's
        // space.
        if (!c->transformationMatrix().invertible()) continue;
        Point local = c->transformationMatrix().inverted().apply({x, y});
        t = c->hitTestMouse(local, hit);
    }
    return t ? t : this;
}

void Stage::send(DisplayObject* target, const char* type, double x, double y) {
    // Held while the event runs: a listener may remove the target.
    auto keep = target->weak_from_this().lock();
    MouseEvent e(type, x, y, _down);
    target->dispatchEvent(e);
}

void Stage::mouseDown(double x, double y) {
    _down = true;
    _mouseX = x;
    _mouseY = y;
    DisplayObject* t = targetAt(x, y);
    _pressed = t->weak_from_this();
    // A press gives the focus to the input field under it and takes it from any other.
    auto* field = dynamic_cast<TextField*>(t);
    if (field && field->type() == "input") {
        field->setFocus();
    } else if (TextField* had = TextField::focused()) {
        had->clearFocus();
    }
    send(t, MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::mouseUp(double x, double y) {
    _down = false;
    _mouseX = x;
    _mouseY = y;
    DisplayObject* t = targetAt(x, y);
    // Keeps the target alive past the mouse-up listeners, since t is compared and perhaps sent to
    // again below.
    auto keep = t->weak_from_this().lock();
    send(t, MouseEvent::MOUSE_UP, x, y);
    auto pressed = _pressed.lock();
    _pressed.reset();
    if (pressed && pressed.get() == t) send(t, MouseEvent::CLICK, x, y);
}

void Stage::mouseMove(double x, double y) {
    _mouseX = x;
    _mouseY = y;
    send(targetAt(x, y), MouseEvent::MOUSE_MOVE, x, y);
}

}  // namespace zentrove::platform::display
