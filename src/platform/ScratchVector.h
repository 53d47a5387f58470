#pragma once
#include <utility>
#include <vector>

namespace zentrove::platform {

// A vector borrowed for one call from a per-thread stack of cleared ones, so
// code that runs every frame or every event (and may re-enter itself) reuses
// storage that has grown already instead of allocating afresh.
template <class T>
class ScratchVector {
public:
    ScratchVector() {
        auto& free = pool();
        if (!free.empty()) {
            _v = std::move(free.back());
            free.pop_back();
        }
    }
    ~ScratchVector() {
        _v.clear();
        pool().push_back(std::move(_v));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return _v; }
    std::vector<T>* operator->() { return &_v; }

private:
    static std::vector<std::vector<T>>& pool() {
        thread_local std::vector<std::vector<T>> free;
        return free;
    }
    std::vector<T> _v;
};

}  // namespace zentrove::platform
