#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace zentrove::platform {

// Ties asynchronous callbacks to the lifetime of their owner: once the guard
// is gone (or reset), every callback it wrapped does nothing.
class Guard {
public:
    Guard() : _token(std::make_shared<char>(0)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    template <class F>
    auto wrap(F fn) const {
        return [weak = std::weak_ptr<char>(_token), fn = std::move(fn)](auto&&... args) mutable {
            if (weak.expired()) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }
    // Cancels everything wrapped so far; later wraps work again.
    void reset() { _token = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> _token;
};

}  // namespace zentrove::platform
