/*
 * Holds a 2D position in doubles, compared exactly, without tolerance.
 */
#pragma once

namespace zentrove::platform::display {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace zentrove::platform::display
