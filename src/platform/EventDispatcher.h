#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Event.h"

namespace zentrove::platform {

// A listener is identified by its object: adding the same one twice keeps one
// registration, removing needs the same object. Made with listener(...), which
// takes a callable with no parameter, the event, or the event and its data.
class ListenerFn {
public:
    using NoArg = std::function<void()>;
    using OneArg = std::function<void(Event&)>;
    using TwoArg = std::function<void(Event&, const Json&)>;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, ListenerFn>) explicit ListenerFn(F fn) {
        if constexpr (std::is_invocable_v<F&, Event&, const Json&>) {
            _fn = TwoArg(std::move(fn));
        } else if constexpr (std::is_invocable_v<F&, Event&>) {
            _fn = OneArg(std::move(fn));
        } else {
            static_assert(std::is_invocable_v<F&>, "a listener takes (), (Event&) or (Event&, const json&)");
            _fn = NoArg(std::move(fn));
        }
    }
    void operator()(Event& e) const;

private:
    std::variant<NoArg, OneArg, TwoArg> _fn;
};

using Listener = std::shared_ptr<ListenerFn>;

template <class F>
Listener listener(F fn) {
    return std::make_shared<ListenerFn>(std::move(fn));
}

// The event dispatcher of the classic runtime: capture, target and bubble
// phases along eventParent(), priorities (higher first, then in order of
// registration), weak registrations, stop and stop-immediate. The listeners
// of a node are taken when delivery on that node begins: one added meanwhile
// waits for the next event, one removed meanwhile still hears this one.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    void addEventListener(const std::string& type, const Listener& fn, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& fn, bool useCapture = false);
    // The first event of the type removes the registration, then calls fn.
    Listener addOnceListener(const std::string& type, const Listener& fn, bool useCapture = false, int priority = 0,
                             bool useWeakReference = false);
    bool hasEventListener(const std::string& type) const;
    // Whether this node or one on its propagation path listens for the type.
    bool willTrigger(const std::string& type) const;
    // Removes every registration of the type (both phases).
    void removeAllListeners(const std::string& type);
    // Removes every registration of every type.
    void removeAllListeners();
    size_t listenerCount(const std::string& type) const;
    // Expires when this dispatcher is destroyed; what registers from outside
    // (a Subscription) holds it weakly to know whether removing is still safe.
    std::weak_ptr<const void> lifeToken() const;

    // Delivers the event; gives false when its default action was prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEventWith(const std::string& type, bool bubbles = false, const Json& data = nullptr);

protected:
    // The node an event moves on to when it propagates; none for a root.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // What keeps this node alive while an event passes through it, so a
    // listener may let go of its own node (a view closing on its own tap).
    virtual std::shared_ptr<const void> holdDuringDispatch() const { return nullptr; }

private:
    struct Registration {
        Listener strong;
        std::weak_ptr<ListenerFn> weak;
        bool useCapture;
        int priority;
        uint64_t seq;
        Listener get() const { return strong ? strong : weak.lock(); }
        const ListenerFn* key() const { return strong ? strong.get() : weak.lock().get(); }
    };
    void deliver(Event& event, EventPhase phase);

    std::map<std::string, std::vector<Registration>> _listeners;
    uint64_t _seq = 0;
    mutable std::shared_ptr<const char> _life;
};

}  // namespace zentrove::platform
