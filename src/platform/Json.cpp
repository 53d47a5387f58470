#include "platform/Json.h"

#include <new>

namespace zentrove::platform::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kClasses = kLargest / kGrain;
// At most this much kept per thread; the rest goes back to the heap.
constexpr size_t kKeptBytes = 1u << 20;

struct Block {
    Block* next;
};

struct Kept {
    Block* free[kClasses] = {};
    size_t bytes = 0;
    ~Kept();
};

// Values destroyed after the thread's own kept blocks (a thread_local value
// destroyed later) go straight to the heap.
thread_local bool gone = false;
thread_local Kept kept;

Kept::~Kept() {
    for (Block*& head : free) {
        while (head) {
            Block* b = head;
            head = b->next;
            ::operator delete(b);
        }
    }
    gone = true;
}

}  // namespace

void* takeJsonBlock(size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    // Always the class's whole size: a block freed on another thread may serve any size of its class there.
    const size_t c = (bytes - 1) / kGrain;
    const size_t size = (c + 1) * kGrain;
    if (kKeepBlocks && !gone) {
        Kept& k = kept;
        if (Block* b = k.free[c]) {
            k.free[c] = b->next;
            k.bytes -= size;
            return b;
        }
    }
    return ::operator new(size);
}

void giveJsonBlock(void* block, size_t bytes) noexcept {
    if (bytes == 0 || bytes > kLargest || !kKeepBlocks || gone) {
        ::operator delete(block);
        return;
    }
    const size_t c = (bytes - 1) / kGrain;
    const size_t size = (c + 1) * kGrain;
    Kept& k = kept;
    if (k.bytes + size > kKeptBytes) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<Block*>(block);
    b->next = k.free[c];
    k.free[c] = b;
    k.bytes += size;
}

}  // namespace zentrove::platform::detail
