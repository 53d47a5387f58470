#pragma once
#include <memory>

#include "platform/Runtime.h"

namespace zentrove::platform {

// Keeps an owner's poll() on the current runtime's I/O phase. The hook holds
// the owner weakly, so a poll never reaches an owner that is gone; attaching
// again moves it to whichever runtime is current now.
class IoPhaseHook {
public:
    IoPhaseHook() = default;
    ~IoPhaseHook() { detach(); }
    IoPhaseHook(const IoPhaseHook&) = delete;
    IoPhaseHook& operator=(const IoPhaseHook&) = delete;

    template <class Owner>
    void attach(const std::shared_ptr<Owner>& owner) {
        Runtime* rt = Runtime::current();
        if (rt == _runtime && _hook) return;
        _runtime = rt;
        _hook = 0;
        if (!rt) return;
        std::weak_ptr<Owner> weak = owner;
        _hook = rt->addHook(Runtime::Phase::Io, [weak] {
            if (auto self = weak.lock()) self->poll();
        });
    }

    // Removes the hook while its runtime is still the current one.
    void detach();

    // The runtime of the last attach (none before the first).
    Runtime* runtime() const { return _runtime; }

private:
    Runtime* _runtime = nullptr;
    Runtime::HookId _hook = 0;
};

}  // namespace zentrove::platform
