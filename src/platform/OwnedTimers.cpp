/*
 * Remembers the ids of the timers one owner has set, together with the id of the runtime that
 * issued them. Old ids are used only through timers(), which gives null unless that same runtime
 * is still current; add() alone takes on a new runtime and forgets the earlier ids as it does.
 * Each callback is wrapped by the guard before it is set, so cancelAll() works twice over: it
 * clears the timers and resets the guard.
 */
#include "platform/OwnedTimers.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace zentrove::platform {

OwnedTimers::~OwnedTimers() { cancelAll(); }

Timers* OwnedTimers::timers() const {
    auto* rt = Runtime::current();
    // A runtime made later may reuse the address of the one these ids came from.
    if (!rt || rt->id() != _runtimeId) return nullptr;
    return &of(*rt);
}

Timers& OwnedTimers::of(Runtime& rt) const { return _base == Base::Network ? rt.networkTimers() : rt.timers(); }

TimerId OwnedTimers::add(double ms, std::function<void()> fn, bool repeat) {
    auto* rt = Runtime::current();
    if (!rt) return 0;
    if (rt->id() != _runtimeId) {
        // Ids issued by another runtime must not be looked up in this one's timers.
        _ids.clear();
        _runtimeId = rt->id();
    }
    auto& t = of(*rt);
    // Finished timers leave the list as new ones come.
    std::erase_if(_ids, [&](TimerId id) { return !t.isActive(id); });
    auto guarded = _guard.wrap(std::move(fn));
    TimerId id = repeat ? t.setInterval(ms, std::move(guarded)) : t.setTimeout(ms, std::move(guarded));
    _ids.push_back(id);
    return id;
}

TimerId OwnedTimers::after(double ms, std::function<void()> fn) { return add(ms, std::move(fn), false); }

TimerId OwnedTimers::every(double ms, std::function<void()> fn) { return add(ms, std::move(fn), true); }

void OwnedTimers::cancel(TimerId id) {
    auto it = std::find(_ids.begin(), _ids.end(), id);
    if (it == _ids.end()) return;
    // With the issuing runtime gone there is nothing to clear, but the id is still forgotten.
    if (auto* t = timers()) t->clearTimer(id);
    _ids.erase(it);
}

void OwnedTimers::cancelAll() {
    if (auto* t = timers())
        for (auto id : _ids) t->clearTimer(id);
    _ids.clear();
    // Callbacks handed out by wrap() have no id in the list; only the guard reaches them.
    _guard.reset();
}

bool OwnedTimers::isActive(TimerId id) const {
    auto* t = timers();
    return t && std::find(_ids.begin(), _ids.end(), id) != _ids.end() && t->isActive(id);
}

size_t OwnedTimers::pending() const {
    auto* t = timers();
    if (!t) return 0;
    return static_cast<size_t>(std::count_if(_ids.begin(), _ids.end(), [&](TimerId id) { return t->isActive(id); }));
}

}  // namespace zentrove::platform
