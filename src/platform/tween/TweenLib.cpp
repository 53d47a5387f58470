/*
 * Runs one shared Juggler from the current runtime's Animate phase. Calls that create or start
 * something go through attach first, which registers tick as a hook and drops what an earlier
 * runtime left; a tick turns the clock's microseconds into seconds for the juggler. Tweens carry
 * takeOver as their start hook, so a conflict over a property is settled when a tween starts, not
 * when it is added.
 */
#include "platform/tween/TweenLib.h"

#include <cstdint>
#include <utility>

#include "platform/Runtime.h"
#include "platform/tween/Juggler.h"

namespace zentrove::platform {

namespace {

// Lives inside the runtime's hook: when the runtime goes, so does this, and
// the library knows its registration is gone without touching the runtime.
struct Registration {};

// The weak registration expires with the hook's closure, which tells whether `runtime` may still
// be used; everAttached marks that held animatables may belong to a runtime.
struct State {
    Juggler juggler;
    Runtime* runtime = nullptr;
    Runtime::HookId hook = 0;
    std::weak_ptr<Registration> registration;
    bool everAttached = false;
    int64_t lastMicros = 0;
};

State& state() {
    static State s;
    return s;
}

void tick() {
    State& s = state();
    if (!s.runtime || Runtime::current() != s.runtime) return;
    const int64_t now = s.runtime->clock().nowMicros();
    const double seconds = static_cast<double>(now - s.lastMicros) / 1e6;
    s.lastMicros = now;
    s.juggler.advanceTime(seconds);
}

void detach() {
    State& s = state();
    // Still registered means that runtime is still alive.
    if (!s.registration.expired() && s.runtime) s.runtime->removeHook(s.hook);
    s.runtime = nullptr;
    s.hook = 0;
    s.registration.reset();
}

void attach() {
    State& s = state();
    Runtime* rt = Runtime::current();
    // The pointer alone is not enough: a new runtime may sit at the address of a dead one.
    if (!s.registration.expired() && s.runtime == rt) return;
    if (s.everAttached) {
        // The runtime that drove what is held here is gone or replaced:
        // nothing of it can go on in the new one.
        detach();
        s.juggler.purge();
        s.everAttached = false;
    }
    // With no runtime, what is added waits in the juggler; everAttached stays false, so the next
    // attach keeps it.
    if (!rt) return;
    auto registration = std::make_shared<Registration>();
    s.registration = registration;
    s.runtime = rt;
    s.lastMicros = rt->clock().nowMicros();
    s.hook = rt->addHook(Runtime::Phase::Animate, [registration] { tick(); });
    s.everAttached = true;
}

// Take-over: the started tween's properties leave every other running tween of its object.
void takeOver(Tween& started) {
    auto target = started.target();
    if (!target) return;
    const auto names = started.properties();
    for (const auto& other : state().juggler.tweensOf(target.get())) {
        // One still in its delay is skipped; it takes over in turn when it starts.
        if (other.get() == &started || !other->isStarted()) continue;
        bool changed = false;
        // removeProperty stands first, since || would skip the call once changed is true.
        for (const auto& name : names) changed = other->removeProperty(name) || changed;
        // Without the test of changed, a tween that has a step but no named property would be
        // killed here.
        if (changed && other->properties().empty()) other->kill();
    }
}

std::shared_ptr<Tween> make(std::weak_ptr<PropertyObject> target, double seconds, const TweenVars& vars) {
    // Comes before anything is added: attach may purge, which would kill the new tween.
    attach();
    auto t = std::make_shared<Tween>(std::move(target), seconds, TweenLib::defaultEase());
    t->apply(vars);
    t->setStartHook(takeOver);
    return t;
}

}  // namespace

const EaseFn& TweenLib::defaultEase() {
    static const EaseFn ease = Ease::quadOut;
    return ease;
}

std::shared_ptr<Tween> TweenLib::to(std::weak_ptr<PropertyObject> target, double seconds, const TweenVars& vars) {
    auto t = make(std::move(target), seconds, vars);
    state().juggler.add(t);
    return t;
}

std::shared_ptr<Tween> TweenLib::fromTo(std::weak_ptr<PropertyObject> target, double seconds, const Values& from,
                                        const TweenVars& vars) {
    auto t = make(target, seconds, vars);
    if (auto object = target.lock()) {
        for (const auto& [name, start] : from) {
            // Start values for names that vars does not move are ignored. The rest become fixed
            // starts, so a change to the object during the delay does not shift them.
            if (auto end = t->endValue(name)) {
                t->animateFromTo(name, start, *end);
                object->setNumber(name, start);
            }
        }
    }
    state().juggler.add(t);
    return t;
}

std::shared_ptr<Tween> TweenLib::start(std::shared_ptr<Tween> tween) {
    if (!tween) return tween;
    attach();
    tween->setStartHook(takeOver);
    state().juggler.add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> TweenLib::delayedCall(double seconds, std::function<void()> fn) {
    attach();
    return state().juggler.delayedCall(seconds, std::move(fn));
}

void TweenLib::killTweensOf(const PropertyObject* target) { state().juggler.removeTweens(target); }

// Tweens still waiting for their delay count too.
bool TweenLib::isTweening(const PropertyObject* target) { return state().juggler.containsTweens(target); }

void TweenLib::killAll() { state().juggler.purge(); }

std::size_t TweenLib::activeCount() { return state().juggler.size(); }

void TweenLib::reset() {
    detach();
    state().everAttached = false;
    state().juggler.purge();
}

}  // namespace zentrove::platform
