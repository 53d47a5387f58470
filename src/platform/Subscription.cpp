/*
 * Ties a listener registration to an object's lifetime: the constructor adds the listener, and
 * reset() removes it with the same type, listener and capture flag. Moving hands that duty over,
 * so one object at a time removes it.
 */
#include "platform/Subscription.h"

#include <utility>

namespace zentrove::platform {

Subscription::Subscription(EventDispatcher& dispatcher, std::string type, Listener fn, bool useCapture, int priority)
    : _dispatcher(&dispatcher),
      _alive(dispatcher.lifeToken()),
      _type(std::move(type)),
      _fn(std::move(fn)),
      _useCapture(useCapture) {
    dispatcher.addEventListener(_type, _fn, useCapture, priority);
}

Subscription::Subscription(Subscription&& other) noexcept
    : _dispatcher(std::exchange(other._dispatcher, nullptr)),
      _alive(std::move(other._alive)),
      _type(std::move(other._type)),
      _fn(std::move(other._fn)),
      _useCapture(other._useCapture) {
    other._alive.reset();
    other._fn.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    // The registration held so far is removed first, or its listener would stay with nobody to
    // remove it.
    reset();
    _dispatcher = std::exchange(other._dispatcher, nullptr);
    _alive = std::move(other._alive);
    other._alive.reset();
    _type = std::move(other._type);
    _fn = std::move(other._fn);
    other._fn.reset();
    _useCapture = other._useCapture;
    return *this;
}

void Subscription::reset() {
    // The life token is checked before the pointer is used, since _dispatcher dangles once the
    // dispatcher is gone.
    if (_fn && !_alive.expired() && _dispatcher) _dispatcher->removeEventListener(_type, _fn, _useCapture);
    _dispatcher = nullptr;
    _alive.reset();
    _fn.reset();
}

}  // namespace zentrove::platform
