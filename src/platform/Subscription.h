#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"

namespace zentrove::platform {

// One listener registration that is removed when the subscription goes (or
// on reset()). It outlives its dispatcher safely: once the dispatcher is
// gone, resetting does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventDispatcher& dispatcher, std::string type, Listener fn, bool useCapture = false, int priority = 0);
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();
    // Whether the registration is still held (the dispatcher alive and not reset).
    bool active() const { return _fn && !_alive.expired(); }
    const Listener& listener() const { return _fn; }

private:
    EventDispatcher* _dispatcher = nullptr;
    std::weak_ptr<const void> _alive;
    std::string _type;
    Listener _fn;
    bool _useCapture = false;
};

// The subscriptions of one owner, all removed together.
class Subscriptions {
public:
    template <class F>
    void listen(EventDispatcher& dispatcher, const std::string& type, F fn, bool useCapture = false, int priority = 0) {
        _list.emplace_back(dispatcher, type, platform::listener(std::move(fn)), useCapture, priority);
    }
    void add(Subscription s) { _list.push_back(std::move(s)); }
    void clear() { _list.clear(); }
    size_t size() const { return _list.size(); }
    bool empty() const { return _list.empty(); }

private:
    std::vector<Subscription> _list;
};

}  // namespace zentrove::platform
