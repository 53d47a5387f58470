#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/props/PropertyObject.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"

namespace zentrove::platform {

// The application-wide tween library of the classic tree. Driven by the
// frame clock: on first use it registers itself on the current runtime's
// animation phase and advances by the runtime clock's time, so tests on the
// virtual clock are deterministic.
//
// Take-over: when a tween starts (after its delay), every other started,
// unfinished tween of the same object stops moving the properties the new
// one moves; its other properties go on. A tween left with no property ends
// there, without onComplete.
//
// A tween of 0 seconds and no delay is applied on the next frame, not inside
// the call, so the caller has its handle before any callback runs.
//
// When the runtime it was registered on is gone, what it still held is
// dropped and it registers on the next runtime at its next use.
class TweenLib {
public:
    using Values = std::vector<std::pair<std::string, double>>;

    // Quadratic ease-out.
    static const EaseFn& defaultEase();

    static std::shared_ptr<Tween> to(std::weak_ptr<PropertyObject> target, double seconds, const TweenVars& vars);
    // Sets the start values at once, then tweens to vars' values.
    static std::shared_ptr<Tween> fromTo(std::weak_ptr<PropertyObject> target, double seconds, const Values& from,
                                         const TweenVars& vars);
    // Runs a tween made elsewhere (a throw or a path with a step of its own)
    // on the library's clock, under its take-over rule.
    static std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);
    static std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn);

    static void killTweensOf(const PropertyObject* target);
    static bool isTweening(const PropertyObject* target);
    // Kills every tween and delayed call.
    static void killAll();
    // Tweens and delayed calls still to run.
    static std::size_t activeCount();

    // Leaves the runtime and drops everything (between tests).
    static void reset();
};

}  // namespace zentrove::platform
