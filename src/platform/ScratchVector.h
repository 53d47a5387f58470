#pragma once
#include <utility>
#include <vector>

namespace zentrove::platform {

// A vector borrowed for one call from a per-thread stack of cleared ones, so
// code that runs every frame or every event (and may re-enter itself) reuses
// storage that has grown already instead of allocating afresh. Once the
// thread's stack is gone (objects destroyed at exit still send events), each
// borrow is a plain fresh vector.
template <class T>
class ScratchVector {
public:
    ScratchVector() {
        if (gone()) return;
        auto& free = pool().free;
        if (!free.empty()) {
            _v = std::move(free.back());
            free.pop_back();
        }
    }
    ~ScratchVector() {
        if (gone()) return;
        _v.clear();
        pool().free.push_back(std::move(_v));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return _v; }
    std::vector<T>* operator->() { return &_v; }

private:
    struct Pool {
        std::vector<std::vector<T>> free;
        ~Pool() { gone() = true; }
    };
    static Pool& pool() {
        thread_local Pool p;
        return p;
    }
    // Plain data, so it can still be read after the pool is destroyed.
    static bool& gone() {
        thread_local bool g = false;
        return g;
    }
    std::vector<T> _v;
};

}  // namespace zentrove::platform
