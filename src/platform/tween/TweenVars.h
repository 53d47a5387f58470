#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"

namespace zentrove::platform {

// (Every member has an initialiser, so designated initialisers may leave any out.)
// What a tween does, in one value (so calls read like the settings objects of
// the classic libraries):
//     TweenLib::to(panel, 0.3, {.props = {{"x", 0}}, .ease = Ease::circOut, .onComplete = done});
struct TweenVars {
    // Numeric properties by name with their end values.
    std::vector<std::pair<std::string, double>> props = {};
    // Empty: the default of whoever makes the tween (linear on a juggler,
    // quadratic ease-out in the tween library).
    EaseFn ease = {};
    double delay = 0;
    // Runs once as the tween starts, after its delay and before the start
    // values are read, so it may still place the target.
    std::function<void()> onStart = {};
    // Run after the tween's property updates of a frame are applied.
    std::function<void()> onUpdate = {};
    std::function<void()> onRepeat = {};
    std::function<void()> onComplete = {};
    // Passes to play; 0 repeats for ever.
    int repeatCount = 1;
    // Every second pass plays backwards (a move that turns back).
    bool reverse = false;
    double repeatDelay = 0;
};

}  // namespace zentrove::platform
