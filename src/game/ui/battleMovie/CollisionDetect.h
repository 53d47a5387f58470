#pragma once
#include "platform/display/DisplayObject.h"

namespace zentrove {

// Whether two marching soldiers of one lane have met: a is the left one, b the right one.
class CollisionDetect {
public:
    static CollisionDetect& getInstance();
    static bool isCollision(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b);
    bool test(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b) const;
};

}  // namespace zentrove
