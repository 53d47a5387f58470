/*
 * Inverts 2D affine transforms and finds the bounds of transformed rectangles. inverted() and
 * invertible() share one determinant test.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace zentrove::platform::display {

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // With no inverse, each point maps to (-tx, -ty); check invertible() first where that matters.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool Matrix::invertible() const {
    double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

Rectangle Matrix::applyBounds(const Rectangle& r) const {
    // All four corners count, since a turn or mirroring can make any of them the extreme.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace zentrove::platform::display
