#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/props/PropertyObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace zentrove::platform {

// What a throw of one numeric property does.
struct ThrowVars {
    std::string property;
    // Start speed, units per second; the sign gives the direction.
    double velocity = 0;
    // Deceleration, units per second per second (its sign is ignored); 0 lets
    // the ease alone bring the property to rest.
    double resistance = 0;
    // The resting place is brought into [min, max].
    double min = 0;
    double max = 0;
    EaseFn ease = Ease::quintOut;
    double minDuration = 0.3;
    double maxDuration = 0.8;
    // Time the landing may take beyond the natural stop when the range cut the
    // throw short; the whole still ends by maxDuration.
    double overshootTolerance = 0.3;
    std::function<void()> onUpdate = {};
    std::function<void()> onComplete = {};
};

// An inertia tween: the property leaves at the given velocity, slows with the
// resistance and rests inside the range, within the shortest and longest
// duration. Built as a property tween of `property`, so the tween library's
// take-over rule applies to it like to any other tween of that property.
class ThrowTween {
public:
    struct Plan {
        double start = 0;
        double end = 0;
        double seconds = 0;
    };

    // Where a throw from `start` lands and how long it lasts.
    static Plan plan(double start, const ThrowVars& vars);
    // The tween, not started (the caller gives it to TweenLib::start).
    static std::shared_ptr<Tween> make(std::weak_ptr<PropertyObject> target, const ThrowVars& vars);
    // Made and run on the tween library.
    static std::shared_ptr<Tween> start(std::weak_ptr<PropertyObject> target, const ThrowVars& vars);
};

}  // namespace zentrove::platform
