/*
 * Integer codes for scrolling; the value for both is 1 + 2 = 3.
 */
#pragma once

namespace zentrove {

// Scroll directions.
class CDisplayConst {
public:
    static constexpr int DIRECTION_VERTICAL = 1;
    static constexpr int DIRECTION_HORIZONTAL = 2;
    static constexpr int DIRECTION_BOTH = 3;
};

}  // namespace zentrove
