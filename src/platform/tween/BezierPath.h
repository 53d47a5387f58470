#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/props/PropertyObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace zentrove::platform {

// A smooth path from a start point over further points, walked at constant
// speed: share 0 is the start, 1 the last point, and equal shares cover equal
// lengths. Through a list of points the curve passes every one of them (a
// Catmull-Rom spline); otherwise the points between start and end only bend
// the curve toward them (one Bezier curve of matching degree).
class BezierPath {
public:
    using Point = display::Point;

    BezierPath(Point start, std::vector<Point> points, bool through = true);

    Point at(double share) const;
    double length() const { return _length.empty() ? 0 : _length.back(); }

    // A tween moving the target's x and y (or the named properties) along the
    // path from where the target stands now; it is a tween of those two
    // properties for the tween library's take-over rule.
    static std::shared_ptr<Tween> make(std::weak_ptr<PropertyObject> target, double seconds, std::vector<Point> points,
                                       bool through = true, EaseFn ease = Ease::linear, std::string xProperty = "x",
                                       std::string yProperty = "y");
    // Made and run on the tween library.
    static std::shared_ptr<Tween> start(std::weak_ptr<PropertyObject> target, double seconds, std::vector<Point> points,
                                        bool through = true, EaseFn ease = Ease::linear);

private:
    Point raw(double t) const;  // by curve parameter, 0 to 1

    bool _through;
    std::vector<Point> _points;  // the start first
    // Cumulative length at evenly spaced curve parameters.
    std::vector<double> _length;
};

}  // namespace zentrove::platform
