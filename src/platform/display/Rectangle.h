/*
 * Describes an axis-aligned rectangle by corner and size, with the set operations that clipping
 * and bounds need.
 */
#pragma once
#include <algorithm>

#include "platform/display/Point.h"

namespace zentrove::platform::display {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges are inside, right and bottom ones outside, so of two rectangles that
    // touch, just one holds a point on the shared edge.
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool contains(Point p) const { return contains(p.x, p.y); }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rectangle united(const Rectangle& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rectangle intersected(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give an empty result, with sizes of zero and not negative
        // ones.
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace zentrove::platform::display
