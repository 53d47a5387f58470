#include "platform/tween/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace zentrove::platform {

namespace {
constexpr double kTimeSlack = 1e-9;  // as for tweens: summed frame times round
}

DelayedCall::DelayedCall(double seconds, std::function<void()> fn)
    : _delay(std::isfinite(seconds) ? seconds : 0), _fn(std::move(fn)) {}

DelayedCall& DelayedCall::setRepeatCount(int count) {
    _repeatCount = std::max(0, count);
    return *this;
}

void DelayedCall::kill() { _over = true; }

void DelayedCall::reset() {
    _elapsed = 0;
    _made = 0;
    _over = false;
}

void DelayedCall::advanceTime(double seconds) {
    if (_over) return;
    if (!(seconds > 0)) seconds = 0;
    _elapsed += seconds;
    if (_elapsed < _delay - kTimeSlack) return;
    ++_made;
    if (_repeatCount != 0 && _made >= _repeatCount) {
        _over = true;
    } else {
        _elapsed = _delay > 0 ? std::max(0.0, _elapsed - _delay) : 0;
    }
    // A copy: the function may kill or reset this call, or drop its last owner.
    auto fn = _fn;
    if (fn) fn();
}

}  // namespace zentrove::platform
