/*
 * Wraps SDL's four allocation functions and keeps the requested size of each live block by
 * address. The wrappers pass every call to the functions saved by start(), then adjust one running
 * total that now() reads.
 */
#include "support/SdlHeldBytes.h"

#include <SDL.h>

#include <mutex>
#include <unordered_map>

namespace zentrove::test {

namespace {

struct Counter {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    std::mutex lock;
    std::unordered_map<void*, size_t> blocks;
    size_t held = 0;

    void note(void* p, size_t n) {
        if (!p) return;
        std::lock_guard<std::mutex> g(lock);
        blocks[p] = n;
        held += n;
    }
    void forget(void* p) {
        if (!p) return;
        std::lock_guard<std::mutex> g(lock);
        auto it = blocks.find(p);
        // Blocks from before start() are unknown here and leave the total alone.
        if (it == blocks.end()) return;
        held -= it->second;
        blocks.erase(it);
    }
};

// Never destroyed: SDL frees blocks after static destructors have run.
Counter& counter() {
    static auto* c = new Counter();
    return *c;
}

void* countedMalloc(size_t n) {
    void* p = counter().malloc(n);
    counter().note(p, n);
    return p;
}

void* countedCalloc(size_t n, size_t size) {
    void* p = counter().calloc(n, size);
    counter().note(p, n * size);
    return p;
}

void* countedRealloc(void* old, size_t n) {
    void* p = counter().realloc(old, n);
    // A failed realloc leaves the old block alive, so its entry stays. Growing 100 bytes to 250
    // takes off 100 and adds 250.
    if (p || n == 0) counter().forget(old);
    counter().note(p, n);
    return p;
}

void countedFree(void* p) {
    // Forgotten before it is freed; afterwards another thread could be given the same address and
    // lose its new entry.
    counter().forget(p);
    counter().free(p);
}

}  // namespace

void SdlHeldBytes::start() {
    Counter& c = counter();
    // A saved malloc marks counting as begun; wrapping twice would make the wrappers call
    // themselves.
    if (c.malloc) return;
    SDL_GetMemoryFunctions(&c.malloc, &c.calloc, &c.realloc, &c.free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}

size_t SdlHeldBytes::now() {
    Counter& c = counter();
    std::lock_guard<std::mutex> g(c.lock);
    return c.held;
}

}  // namespace zentrove::test
