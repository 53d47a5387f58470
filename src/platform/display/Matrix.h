#pragma once
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace zentrove::platform::display {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform followed by o.
    Matrix then(const Matrix& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    Matrix inverted() const;
    // False for a transform that squeezes everything onto a line or point (a scale of 0):
    // such an object covers no area, so nothing is ever inside it.
    bool invertible() const;
    // The axis-aligned bounds of r after the transform.
    Rectangle applyBounds(const Rectangle& r) const;
    bool isAxisAligned() const { return b == 0 && c == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace zentrove::platform::display
