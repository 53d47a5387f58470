/*
 * Keeps listeners by event type and delivers events along a chain of parents. dispatchEvent fixes
 * the path, then calls deliver on each dispatcher: from the outermost ancestor inwards for
 * capture, on the target, and back outwards if the event bubbles. Each deliver works on its own
 * snapshot, so listeners may add or remove registrations while they run.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

#include "platform/ScratchVector.h"

namespace zentrove::platform {

void ListenerFn::operator()(Event& e) const {
    std::visit(
        [&e](const auto& fn) {
            using T = std::decay_t<decltype(fn)>;
            if constexpr (std::is_same_v<T, NoArg>) {
                fn();
            } else if constexpr (std::is_same_v<T, OneArg>) {
                fn(e);
            } else {
                fn(e, e.data());
            }
        },
        _fn);
}

// Made on the first request. Holders get a weak pointer, so they can notice that the token is gone
// without keeping it alive.
std::weak_ptr<const void> EventDispatcher::lifeToken() const {
    if (!_life) _life = std::make_shared<const char>(0);
    return _life;
}

void EventDispatcher::addEventListener(const std::string& type, const Listener& fn, bool useCapture, int priority,
                                       bool useWeakReference) {
    if (!fn) return;
    auto& list = _listeners[type];
    for (const auto& r : list) {
        // The same listener counts once per phase; adding it again keeps the first registration
        // and its priority.
        if (r.useCapture == useCapture && r.key() == fn.get()) return;
    }
    // A weak registration leaves the owning pointer empty and only observes the listener, which
    // its owner must keep alive.
    Registration reg{useWeakReference ? nullptr : fn, fn, useCapture, priority, ++_seq};
    // Higher priority first; equal priority keeps the order of registration.
    auto pos = std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.priority < priority; });
    // Goes in front of the first lower priority: adding 3 to 5, 3, 0 puts it between the old 3 and
    // the 0.
    list.insert(pos, std::move(reg));
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& fn, bool useCapture) {
    auto it = _listeners.find(type);
    if (it == _listeners.end() || !fn) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Registration& r) { return r.useCapture == useCapture && r.key() == fn.get(); }),
               list.end());
    if (list.empty()) _listeners.erase(it);
}

Listener EventDispatcher::addOnceListener(const std::string& type, const Listener& fn, bool useCapture, int priority,
                                          bool useWeakReference) {
    if (!fn) return nullptr;
    // Lets the wrapper find itself for removal. The pointer is weak because a strong one would
    // make the wrapper own itself and never be freed.
    auto self = std::make_shared<std::weak_ptr<ListenerFn>>();
    std::weak_ptr<ListenerFn> weakFn = fn;
    Listener heldFn = useWeakReference ? nullptr : fn;
    // heldFn is captured only to keep the listener alive; in weak mode it is null, and a vanished
    // listener means the wrapper just removes itself.
    Listener wrapper = listener([this, type, useCapture, self, weakFn, heldFn](Event& e) {
        // Taken off before the call, so a listener that throws leaves nothing behind.
        if (auto w = self->lock()) removeEventListener(type, w, useCapture);
        if (auto f = weakFn.lock()) (*f)(e);
    });
    *self = wrapper;
    // Registered strongly even in weak mode, since the caller may not keep the wrapper. To cancel
    // early, pass the returned wrapper to removeEventListener, not fn.
    addEventListener(type, wrapper, useCapture, priority, false);
    return wrapper;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return false;
    // Weak registrations whose listener has gone may still be listed, so a non-empty list is not
    // enough.
    return std::any_of(it->second.begin(), it->second.end(), [](const Registration& r) { return r.key() != nullptr; });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

void EventDispatcher::removeAllListeners(const std::string& type) { _listeners.erase(type); }

void EventDispatcher::removeAllListeners() { _listeners.clear(); }

size_t EventDispatcher::listenerCount(const std::string& type) const {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Registration& r) { return r.key() != nullptr; }));
}

void EventDispatcher::deliver(Event& event, EventPhase phase) {
    auto it = _listeners.find(event.type());
    if (it == _listeners.end()) return;
    // Capture listeners run only in the capturing phase, so those on the target itself are not
    // called at the target.
    const bool capture = phase == EventPhase::Capturing;
    ScratchVector<Listener> snapshot;
    for (const auto& r : it->second) {
        if (r.useCapture != capture) continue;
        // The snapshot owns its listeners, so one that removes itself stays alive until it
        // returns. One removed by an earlier listener is still called in this round, and one added
        // now is not.
        if (Listener l = r.get()) snapshot->push_back(std::move(l));
    }
    // Drop weak registrations whose listener is gone.
    auto& list = it->second;
    // Has to happen before the calls below, since a listener may erase this list from the map.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Registration& r) { return r.key() == nullptr; }),
               list.end());
    event._currentTarget = this;
    event._phase = phase;
    for (const auto& l : *snapshot) {
        (*l)(event);
        if (event._stoppedNow) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    event._stopped = event._stoppedNow = false;
    // The path is fixed when delivery starts, as the runtime does.
    ScratchVector<EventDispatcher*> path;
    ScratchVector<std::shared_ptr<const void>> held;
    // Holds the target and its ancestors until delivery ends, in case a listener lets go of one of
    // them.
    held->push_back(holdDuringDispatch());
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        path->push_back(p);
        held->push_back(p->holdDuringDispatch());
    }
    const auto& ancestors = *path;

    // For a button in a panel on a stage the path is panel, stage; read backwards, the stage
    // captures first, then the panel.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event._stopped; ++it) {
        (*it)->deliver(event, EventPhase::Capturing);
    }
    if (!event._stopped) deliver(event, EventPhase::AtTarget);
    if (event.bubbles()) {
        for (auto it = ancestors.begin(); it != ancestors.end() && !event._stopped; ++it) {
            (*it)->deliver(event, EventPhase::Bubbling);
        }
    }
    event._currentTarget = nullptr;
    event._phase = EventPhase::None;
    // False only when a cancelable event had preventDefault called on it.
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, const Json& data) {
    Event e(type, bubbles, data);
    return dispatchEvent(e);
}

}  // namespace zentrove::platform
