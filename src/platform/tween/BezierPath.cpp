/*
 * Turns a list of points into a curve that can be walked at constant speed, and into tweens that
 * move an object along it. The constructor samples the curve once into a table of cumulative
 * lengths; at() searches that table for the wanted distance and hands the matching curve parameter
 * to raw(), which computes the point. make() reads the target's position once, when called, and
 * builds a tween whose step writes the point for each eased share.
 */
#include "platform/tween/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenLib.h"

namespace zentrove::platform {

namespace {

using Point = display::Point;

constexpr int kSamplesPerSegment = 64;

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Point cubic(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// A start that is not finite is replaced, not dropped, so _points is never empty and front() and
// back() stay valid.
BezierPath::BezierPath(Point start, std::vector<Point> points, bool through) : _through(through) {
    _points.push_back(finite(start) ? start : Point{});
    for (const auto& p : points) {
        // A point that is no number would spread into the target.
        if (finite(p)) _points.push_back(p);
    }
    const int segments = std::max<int>(1, static_cast<int>(_points.size()) - 1);
    // Four points make 3 segments: 192 samples for a through curve, 96 for a single Bezier.
    const int samples = _through ? segments * kSamplesPerSegment : std::max(kSamplesPerSegment, segments * 32);
    _length.reserve(static_cast<size_t>(samples) + 1);
    _length.push_back(0);
    Point last = raw(0);
    for (int i = 1; i <= samples; ++i) {
        const Point p = raw(static_cast<double>(i) / samples);
        _length.push_back(_length.back() + std::hypot(p.x - last.x, p.y - last.y));
        last = p;
    }
}

BezierPath::Point BezierPath::raw(double t) const {
    const size_t n = _points.size();
    if (n == 1) return _points[0];
    t = std::clamp(t, 0.0, 1.0);
    if (!_through) {
        // De Casteljau over all points.
        std::vector<Point> work = _points;
        // Each pass blends neighbours and leaves one point fewer: x values 0, 10, 0 at t = 0.5
        // become 5, 5 and then 5.
        for (size_t level = n - 1; level > 0; --level) {
            for (size_t i = 0; i < level; ++i) work[i] = lerp(work[i], work[i + 1], t);
        }
        return work[0];
    }
    const size_t segments = n - 1;
    // At t = 1 the product equals the segment count, so the index is held at the last segment and
    // local becomes 1.
    size_t seg = std::min(segments - 1, static_cast<size_t>(t * static_cast<double>(segments)));
    const double local = t * static_cast<double>(segments) - static_cast<double>(seg);
    const Point p1 = _points[seg], p2 = _points[seg + 1];
    // The first and last segments lack an outer neighbour, so their own end point stands in for
    // it.
    const Point p0 = seg == 0 ? p1 : _points[seg - 1];
    const Point p3 = seg + 2 < n ? _points[seg + 2] : p2;
    // A Catmull-Rom tangent is half the distance between the neighbours, and a Bezier handle a
    // third of the tangent, hence 6. Adjoining segments thus share a direction at their common
    // point.
    const Point c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
    const Point c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
    return cubic(p1, c1, c2, p2, local);
}

BezierPath::Point BezierPath::at(double share) const {
    if (!std::isfinite(share)) share = 0;
    // Eases that overshoot are held at the ends here; the path is not extended.
    if (share <= 0) return _points.front();
    if (share >= 1) return _points.back();
    const double total = length();
    if (total <= 0) return _points.back();
    const double want = share * total;
    auto it = std::lower_bound(_length.begin(), _length.end(), want);
    // Index 0 is excluded so that i - 1 exists. With lengths 0, 3, 10 and share 0.5, want is 5, i
    // is 2, within is 2/7 and the parameter about 0.64.
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - _length.begin()));
    const double a = _length[i - 1], b = _length[i];
    const double within = b > a ? (want - a) / (b - a) : 0;
    const double samples = static_cast<double>(_length.size() - 1);
    return raw((static_cast<double>(i - 1) + within) / samples);
}

std::shared_ptr<Tween> BezierPath::make(std::weak_ptr<PropertyObject> target, double seconds, std::vector<Point> points,
                                        bool through, EaseFn ease, std::string xProperty, std::string yProperty) {
    Point from;
    if (auto t = target.lock()) from = {t->getNumber(xProperty).value_or(0), t->getNumber(yProperty).value_or(0)};
    auto path = std::make_shared<BezierPath>(from, std::move(points), through);
    auto tween = std::make_shared<Tween>(std::move(target), seconds, std::move(ease));
    const Point end = path->at(1);
    // Named so that a later tween of x or y takes them over; the step then leaves them alone.
    tween->animateFromTo(xProperty, from.x, end.x);
    tween->animateFromTo(yProperty, from.y, end.y);
    // Capturing the shared_ptr instead would make the tween own itself through its step and never
    // be freed.
    Tween* self = tween.get();  // the step belongs to the tween: it never outlives it
    tween->setStep([path, self, xProperty, yProperty](PropertyObject& t, double eased) {
        const Point p = path->at(eased);
        if (self->animates(xProperty)) t.setNumber(xProperty, p.x);
        if (self->animates(yProperty)) t.setNumber(yProperty, p.y);
    });
    return tween;
}

std::shared_ptr<Tween> BezierPath::start(std::weak_ptr<PropertyObject> target, double seconds,
                                         std::vector<Point> points, bool through, EaseFn ease) {
    return TweenLib::start(make(std::move(target), seconds, std::move(points), through, std::move(ease)));
}

}  // namespace zentrove::platform
