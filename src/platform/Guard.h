#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace zentrove::platform {

// Ties asynchronous callbacks to the lifetime of their owner: once the guard
// is gone (or reset), every callback it wrapped does nothing.
class Guard {
public:
    Guard() : _token(std::make_shared<char>(0)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // The wrap takes exactly the arguments fn takes, so what picks a call by
    // its arguments (a listener, an after-callback) sees fn's own.
    template <class F>
    auto wrap(F fn) const {
        return [ weak = std::weak_ptr<char>(_token), fn = std::move(fn) ]<class... A>(
                   A && ... args) mutable -> void requires std::is_invocable_v<F&, A&&...> {
            if (weak.expired()) return;
            fn(std::forward<A>(args)...);
        };
    }
    // Cancels everything wrapped so far; later wraps work again.
    void reset() { _token = std::make_shared<char>(0); }
    // Expires with the guard (or its reset): for code that must see whether a
    // call it made has let go of the owner.
    std::weak_ptr<const void> lifeToken() const { return _token; }

private:
    std::shared_ptr<char> _token;
};

}  // namespace zentrove::platform
