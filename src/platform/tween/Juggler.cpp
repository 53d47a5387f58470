/*
 * Keeps a list of shared animatables and hands the same time step to the live ones in the order
 * they were added. Callbacks run in the middle of that walk and may add, remove or purge, so
 * removal blanks a slot and the list is compacted once the outermost pass has ended. Tweens and
 * delayed calls are picked out of the mixed list by dynamic cast.
 */
#include "platform/tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentrove::platform {

void Juggler::add(std::shared_ptr<Animatable> animatable) {
    // Refusing itself keeps advanceTime from recursing without end; refusing a duplicate keeps one
    // animatable from getting the time step twice in a pass.
    if (!animatable || animatable.get() == this || contains(animatable.get())) return;
    _objects.push_back(std::move(animatable));
}

// Lets go without killing: a tween whose handle is still held can be added again and goes on from
// where it was.
void Juggler::remove(const Animatable* animatable) {
    if (!animatable) return;
    for (auto& o : _objects) {
        if (o.get() == animatable) o = nullptr;
    }
    // During a pass, erasing would shift later slots under the running index and an animatable
    // would be skipped.
    if (_passDepth == 0) std::erase(_objects, nullptr);
}

bool Juggler::contains(const Animatable* animatable) const {
    if (!animatable) return false;
    return std::any_of(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == animatable; });
}

std::shared_ptr<Tween> Juggler::tween(std::weak_ptr<PropertyObject> target, double seconds, const TweenVars& vars) {
    auto t = std::make_shared<Tween>(std::move(target), seconds, Ease::linear);
    t->apply(vars);
    add(t);
    return t;
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(double seconds, std::function<void()> fn) {
    auto call = std::make_shared<DelayedCall>(seconds, std::move(fn));
    add(call);
    return call;
}

std::vector<std::shared_ptr<Tween>> Juggler::tweensOf(const PropertyObject* target) const {
    std::vector<std::shared_ptr<Tween>> out;
    if (!target) return out;
    for (const auto& o : _objects) {
        if (auto t = std::dynamic_pointer_cast<Tween>(o); t && !t->isComplete() && t->isTargeting(target)) {
            out.push_back(std::move(t));
        }
    }
    return out;
}

void Juggler::removeTweens(const PropertyObject* target) {
    if (!target) return;
    for (auto& o : _objects) {
        if (auto t = std::dynamic_pointer_cast<Tween>(o); t && t->isTargeting(target)) {
            t->kill();
            o = nullptr;
        }
    }
    if (_passDepth == 0) std::erase(_objects, nullptr);
}

bool Juggler::containsTweens(const PropertyObject* target) const { return !tweensOf(target).empty(); }

void Juggler::removeDelayedCalls() {
    for (auto& o : _objects) {
        if (auto c = std::dynamic_pointer_cast<DelayedCall>(o)) {
            c->kill();
            o = nullptr;
        }
    }
    if (_passDepth == 0) std::erase(_objects, nullptr);
}

void Juggler::purge() {
    // Moved out first: killing may run destructors that reach this juggler.
    auto objects = std::move(_objects);
    _objects.clear();
    // The new count tells a running pass that its index and n no longer fit the list.
    ++_purges;
    for (auto& o : objects) {
        if (auto t = std::dynamic_pointer_cast<Tween>(o)) t->kill();
        if (auto c = std::dynamic_pointer_cast<DelayedCall>(o)) c->kill();
    }
}

void Juggler::advanceTime(double seconds) {
    // NaN, infinite or negative time counts as 0 but still makes a pass, so a zero-length tween
    // without delay can finish on it.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    _elapsed += seconds;
    // Those added during this pass lie beyond n and wait for the next pass.
    const std::size_t n = _objects.size();
    const uint64_t purges = _purges;
    ++_passDepth;
    for (std::size_t i = 0; i < n && i < _objects.size() && _purges == purges; ++i) {
        auto o = _objects[i];  // a copy: it may be removed while it runs
        if (!o) continue;
        if (!o->isComplete()) o->advanceTime(seconds);
        // A callback may have removed this animatable or purged the list, so the slot is blanked
        // only if it still holds the same one.
        if (o->isComplete() && i < _objects.size() && _objects[i] == o) _objects[i] = nullptr;
    }
    --_passDepth;
    if (_passDepth == 0) std::erase(_objects, nullptr);
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o && !o->isComplete(); }));
}

}  // namespace zentrove::platform
