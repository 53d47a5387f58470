#include "platform/tween/ThrowTween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenLib.h"

namespace zentrove::platform {

namespace {

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// The speed of the eased share at the start, per unit of share per unit of time.
double startSlope(const EaseFn& ease) {
    constexpr double h = 1e-6;
    const double s = ease(h) / h;
    return std::isfinite(s) && s > 0 ? s : 1;
}

}  // namespace

ThrowTween::Plan ThrowTween::plan(double start, const ThrowVars& vars) {
    const EaseFn ease = vars.ease ? vars.ease : EaseFn(Ease::quintOut);
    const double v = finiteOr(vars.velocity, 0);
    const double r = std::fabs(finiteOr(vars.resistance, 0));
    double lo = finiteOr(vars.min, 0), hi = finiteOr(vars.max, 0);
    if (lo > hi) std::swap(lo, hi);
    const double shortest = std::max(0.0, finiteOr(vars.minDuration, 0));
    const double longest = std::max(shortest, finiteOr(vars.maxDuration, shortest));
    const double slope = startSlope(ease);

    // Free flight: slowing by r, it stops after |v| / r having covered v|v| / 2r.
    double natural;
    double naturalTime;
    if (r > 0) {
        naturalTime = std::fabs(v) / r;
        natural = start + v * naturalTime / 2;
    } else {
        naturalTime = v == 0 ? 0 : longest;
        natural = start + v * longest / slope;
    }
    Plan p;
    p.start = start;
    p.end = std::clamp(natural, lo, hi);

    const double distance = p.end - p.start;
    double seconds = naturalTime;
    if (distance != 0 && v != 0 && (distance > 0) == (v > 0)) {
        // Long enough that the eased motion leaves at v.
        seconds = slope * distance / v;
    }
    if (p.end != natural) {
        // Cut short by the range: the landing may take a little longer.
        seconds = std::min(seconds + std::max(0.0, finiteOr(vars.overshootTolerance, 0)), std::max(seconds, longest));
    }
    p.seconds = std::clamp(seconds, shortest, longest);
    return p;
}

std::shared_ptr<Tween> ThrowTween::make(std::weak_ptr<PropertyObject> target, const ThrowVars& vars) {
    double start = 0;
    if (auto t = target.lock()) start = t->getNumber(vars.property).value_or(0);
    const Plan p = plan(start, vars);
    auto tween = std::make_shared<Tween>(std::move(target), p.seconds, vars.ease ? vars.ease : EaseFn(Ease::quintOut));
    tween->animateFromTo(vars.property, p.start, p.end);
    if (vars.onUpdate) tween->onUpdate(vars.onUpdate);
    if (vars.onComplete) tween->onComplete(vars.onComplete);
    return tween;
}

std::shared_ptr<Tween> ThrowTween::start(std::weak_ptr<PropertyObject> target, const ThrowVars& vars) {
    return TweenLib::start(make(std::move(target), vars));
}

}  // namespace zentrove::platform
