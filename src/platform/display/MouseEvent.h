/*
 * Carries a pointer event's stage position and button state, fixed at construction and read
 * through getters.
 */
#pragma once
#include "platform/Event.h"
#include "platform/display/Point.h"

namespace zentrove::platform::display {

// A pointer event of the classic tree; coordinates are the stage's (screen pixels).
class MouseEvent : public Event {
public:
    // The strings to pass as the event's type; a listener must be registered under the same text.
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";

    MouseEvent(std::string type, double stageX, double stageY, bool buttonDown)
        : Event(std::move(type), true), _stage{stageX, stageY}, _buttonDown(buttonDown) {}
    double stageX() const { return _stage.x; }
    double stageY() const { return _stage.y; }
    bool buttonDown() const { return _buttonDown; }

private:
    // Set once by the constructor; this class offers no way to change it.
    Point _stage;
    bool _buttonDown;
};

}  // namespace zentrove::platform::display
