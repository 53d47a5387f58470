#include "game/ui/battleMovie/CollisionDetect.h"

#include <cmath>

namespace zentrove {

CollisionDetect& CollisionDetect::getInstance() {
    static CollisionDetect instance;
    return instance;
}

bool CollisionDetect::isCollision(const platform::display::DisplayObject& a,
                                  const platform::display::DisplayObject& b) {
    return getInstance().test(a, b);
}

bool CollisionDetect::test(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b) const {
    // x is a soldier's middle: they meet once the middles are closer than two thirds of the left one's width,
    // and stay met once the right one has passed.
    return b.x() - a.x() < std::ceil(a.width()) * 2.0 / 3.0;
}

}  // namespace zentrove
