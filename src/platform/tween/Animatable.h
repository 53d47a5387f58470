#pragma once

namespace zentrove::platform {

// Anything a juggler moves on with time: tweens, delayed calls, clips, other jugglers.
class Animatable {
public:
    virtual ~Animatable() = default;

    virtual void advanceTime(double seconds) = 0;

    // True once it has nothing more to do; a juggler then lets go of it.
    virtual bool isComplete() const { return false; }
};

}  // namespace zentrove::platform
