#pragma once
#include <functional>
#include <memory>

#include "platform/props/PropertyObject.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"

namespace zentrove {

// The clock of the battle's GPU effects: the GPU stage's juggler, or the
// classic tween library where no GPU renderer runs. Times are seconds of that
// clock, not divided by the battle speed.
class BattleGpuClock {
public:
    static std::shared_ptr<platform::Tween> tween(std::weak_ptr<platform::PropertyObject> target, double seconds,
                                                  const platform::TweenVars& vars);
    static std::shared_ptr<platform::DelayedCall> delayedCall(double seconds, std::function<void()> fn);
};

}  // namespace zentrove
