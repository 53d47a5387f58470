#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/props/PropertyObject.h"
#include "platform/tween/Animatable.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"

namespace zentrove::platform {

// An animation clock: advances its animatables by the time it is given and
// lets go of those that are complete. It has no time of its own; whoever owns
// it advances it (the GPU stage, only while started).
//
// Safe against changes while it advances: an animatable removed during a
// pass is not advanced later in that pass; one added during a pass is first
// advanced by the next pass.
class Juggler : public Animatable {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding one that is already there does nothing.
    void add(std::shared_ptr<Animatable> animatable);
    void remove(const Animatable* animatable);
    bool contains(const Animatable* animatable) const;

    // A tween of target over `seconds`, added at once; linear unless vars name an ease.
    std::shared_ptr<Tween> tween(std::weak_ptr<PropertyObject> target, double seconds, const TweenVars& vars);
    std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn);

    // The unfinished tweens of that object.
    std::vector<std::shared_ptr<Tween>> tweensOf(const PropertyObject* target) const;
    // Kills and removes every tween of that object.
    void removeTweens(const PropertyObject* target);
    bool containsTweens(const PropertyObject* target) const;
    // Kills and removes every delayed call.
    void removeDelayedCalls();
    // Removes everything at once (also from inside a pass); tweens and
    // delayed calls among them are killed, other animatables only let go.
    void purge();

    void advanceTime(double seconds) override;

    // Seconds advanced so far.
    double elapsedTime() const { return _elapsed; }
    // Animatables held now (those removed during a pass already left out).
    std::size_t size() const;

private:
    std::vector<std::shared_ptr<Animatable>> _objects;  // removal during a pass leaves a null slot
    double _elapsed = 0;
    int _passDepth = 0;
    uint64_t _purges = 0;  // a pass stops at a purge: what follows was added after it
};

}  // namespace zentrove::platform
