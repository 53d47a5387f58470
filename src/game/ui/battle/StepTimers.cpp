/*
 * Keeps the ids of delayed calls set on the current runtime's timers, so that one call can clear
 * them together. With no current runtime, a new call is dropped and the pending count is 0.
 */
#include "game/ui/battle/StepTimers.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace zentrove {

StepTimers::~StepTimers() { cancelAll(); }

void StepTimers::after(double ms, std::function<void()> fn) {
    auto* rt = platform::Runtime::current();
    if (!rt) return;
    auto& timers = rt->timers();
    // Finished timers are dropped from the list as new ones come.
    std::erase_if(_ids, [&](platform::TimerId id) { return !timers.isActive(id); });
    _ids.push_back(timers.setTimeout(ms, std::move(fn)));
}

void StepTimers::cancelAll() {
    auto* rt = platform::Runtime::current();
    if (rt)
        for (auto id : _ids) rt->timers().clearTimer(id);
    // The ids go even without a runtime, so a second cancelAll finds nothing left to clear.
    _ids.clear();
}

size_t StepTimers::pending() const {
    auto* rt = platform::Runtime::current();
    if (!rt) return 0;
    return static_cast<size_t>(std::count_if(_ids.begin(), _ids.end(),
                                             [&](platform::TimerId id) { return rt->timers().isActive(id); }));
}

}  // namespace zentrove
