#pragma once
#include <functional>

#include "platform/tween/Animatable.h"

namespace zentrove::platform {

// Calls a function once its delay has passed on the clock that advances it
// (a delay at or below 0 calls on the next advance), optionally repeatedly.
class DelayedCall : public Animatable {
public:
    DelayedCall(double seconds, std::function<void()> fn);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _over; }

    // Passes to make; 0 calls for ever, every `seconds`.
    DelayedCall& setRepeatCount(int count);
    // Drops the call unmade.
    void kill();
    // Waits the whole delay again.
    void reset();

    double delay() const { return _delay; }
    double currentTime() const { return _elapsed; }
    int repeatCount() const { return _repeatCount; }

private:
    double _delay;
    std::function<void()> _fn;
    double _elapsed = 0;
    int _repeatCount = 1;
    int _made = 0;
    bool _over = false;
};

}  // namespace zentrove::platform
