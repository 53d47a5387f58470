#pragma once
#include <memory>

#include "platform/EventDispatcher.h"

namespace zentrove {

// A non-owning handle to a view (any event dispatcher): get() gives the view
// while it lives and null once it has been destroyed, whether it was owned by
// a shared_ptr or not. What holds one must not keep the view alive (a
// controller of its screen, a twin of its classic view).
template <class T>
class ViewRef {
public:
    ViewRef() = default;
    // Implicit, so a plain pointer may be handed where a handle is kept.
    ViewRef(T* view) : _view(view) {
        if (view) _alive = static_cast<const platform::EventDispatcher&>(*view).lifeToken();
    }

    T* get() const { return _alive.expired() ? nullptr : _view; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _view = nullptr;
        _alive.reset();
    }

private:
    T* _view = nullptr;
    std::weak_ptr<const void> _alive;
};

}  // namespace zentrove
