#pragma once
#include <functional>
#include <memory>

#include "platform/props/PropertyObject.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"

namespace zentrove {

// The movie's own animation clock: every tween, delayed call and the frame update of the movie run on it,
// so leaving the movie clears only the movie's work (never the application's tween library or GPU juggler).
class BattleMovieClock {
public:
    // One juggler for the run.
    static platform::Juggler& juggler();
    // Adds it to the GPU renderer's juggler (idempotent; follows a new renderer).
    static void attach();
    // Purges it: every movie tween and delayed call is killed.
    static void clear();
    // Linear unless vars name an ease; attaches first.
    static std::shared_ptr<platform::Tween> tween(std::weak_ptr<platform::PropertyObject> target, double seconds,
                                                  const platform::TweenVars& vars);
    static std::shared_ptr<platform::DelayedCall> delayedCall(double seconds, std::function<void()> fn);
    // Runs it on the clock; attaches first.
    static void add(std::shared_ptr<platform::Animatable> animatable);
};

}  // namespace zentrove
