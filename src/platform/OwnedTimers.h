#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Guard.h"
#include "platform/Timers.h"

namespace zentrove::platform {

class Runtime;

// The delayed calls and guarded callbacks of one owner (a view, a module, a
// controller): everything still pending is cancelled when the owner goes, or
// on cancelAll(). Timers run on the runtime alive when they were set; one set
// while no runtime is alive never fires.
class OwnedTimers {
public:
    // Loop: the runtime's timers; Network: its connections' timers (Runtime::networkTimers).
    enum class Base { Loop, Network };
    OwnedTimers() = default;
    explicit OwnedTimers(Base base) : _base(base) {}
    ~OwnedTimers();
    OwnedTimers(const OwnedTimers&) = delete;
    OwnedTimers& operator=(const OwnedTimers&) = delete;

    // fn runs once, ms from now. Gives 0 when no runtime is alive.
    TimerId after(double ms, std::function<void()> fn);
    // fn runs every ms until cancelled.
    TimerId every(double ms, std::function<void()> fn);
    // Cancels one timer of this owner; an unknown or finished one does nothing.
    void cancel(TimerId id);
    // Cancels every timer and every callback wrapped so far; later ones work again.
    void cancelAll();
    bool isActive(TimerId id) const;
    size_t pending() const;

    // A callback for something other than a timer (a reply, a load, a tween's
    // end) that does nothing once this owner is gone or has cancelled all.
    template <class F>
    auto wrap(F fn) const {
        return _guard.wrap(std::move(fn));
    }

private:
    TimerId add(double ms, std::function<void()> fn, bool repeat);
    // The timers of the runtime these ids belong to, when it is still the one alive.
    Timers* timers() const;
    Timers& of(Runtime& rt) const;

    Guard _guard;
    std::vector<TimerId> _ids;
    uint64_t _runtimeId = 0;
    Base _base = Base::Loop;
};

}  // namespace zentrove::platform
