#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/display/Point.h"

namespace zentrove::platform::display {
class DisplayObject;
}

namespace zentrove::platform::gpu {

using display::DisplayObject;
using display::Point;

struct TouchPhase {
    static constexpr const char* BEGAN = "began";
    static constexpr const char* MOVED = "moved";
    static constexpr const char* ENDED = "ended";
};

// One pointer of the GPU tree, in stage (design) coordinates. A touch keeps
// the target it began on until it ends.
struct Touch {
    int id = 0;
    std::string phase;
    double globalX = 0;
    double globalY = 0;
    DisplayObject* target = nullptr;
    Point getLocation(const DisplayObject& space) const;
};

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";
    explicit TouchEvent(Touch touch) : Event(TOUCH, true), _touch(std::move(touch)) {}
    const Touch& touch() const { return _touch; }
    // The touch when it lies on target or inside it (and has that phase when given); else none.
    const Touch* getTouch(const DisplayObject* target, const char* phase = nullptr) const;

private:
    Touch _touch;
};

}  // namespace zentrove::platform::gpu
