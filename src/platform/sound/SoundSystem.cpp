/*
 * Opens and closes the audio backend and owns the table of playing channels. An end of play
 * travels in two steps: a callback, possibly on the audio thread, puts the slot number in a locked
 * queue, then a hook on the runtime's Io phase empties the queue and calls finish() on the channel
 * in that slot. Only the queue is locked, so the table and the other state belong to the loop's
 * thread.
 */
#include "platform/sound/SoundSystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundImpl.h"

namespace zentrove::platform::sound {

namespace {

struct State {
    SoundSystem::Backend backend = SoundSystem::Backend::Null;
    bool audioInit = false;
    std::array<std::shared_ptr<SoundChannel>, detail::kChannels> slots;
    Runtime* hookRuntime = nullptr;
    Runtime::HookId hook = 0;
};

State& state() {
    static State s;
    return s;
}

// The mixer reports ends on the audio thread (and inside Mix_HaltChannel on
// ours); the loop picks them up from here.
std::mutex g_finishedLock;
std::vector<int> g_finished;

// Only queues the number: the channel table has no lock, so it must not be touched here.
void SDLCALL onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(g_finishedLock);
    g_finished.push_back(channel);
}

void deliverFinished() {
    std::vector<int> ended;
    {
        // Swapping the queue out leaves the lock free while finish() runs; release() takes the
        // same non-recursive mutex and would deadlock under it.
        std::lock_guard<std::mutex> lock(g_finishedLock);
        ended.swap(g_finished);
    }
    for (int slot : ended) {
        if (slot < 0 || slot >= detail::kChannels) continue;
        // An own reference keeps the channel alive through finish(), even if its slot is emptied
        // meanwhile.
        std::shared_ptr<SoundChannel> channel = state().slots[static_cast<size_t>(slot)];
        if (channel) channel->finish();
    }
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool openMixer() {
    State& s = state();
    Runtime* rt = Runtime::current();
    const bool headless = rt ? rt->headless() : !displayAvailable();
    // Headless runs still mix, into nothing, at the pace of a real device.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        notice(std::string("sound: no audio (") + SDL_GetError() + "): sounds are timed only");
        return false;
    }
    s.audioInit = true;
    // 44100 Hz stereo in buffers of 1024 sample frames, about 23 ms each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        notice(std::string("sound: the mixer does not open (") + Mix_GetError() + "): sounds are timed only");
        // Undone together with the flag, so that close() does not quit the subsystem a second
        // time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioInit = false;
        return false;
    }
    // As many mixer channels as slots, because a slot index doubles as the mixer's channel number.
    Mix_AllocateChannels(detail::kChannels);
    Mix_ChannelFinished(onChannelFinished);
    if (rt) {
        s.hookRuntime = rt;
        s.hook = rt->addHook(Runtime::Phase::Io, deliverFinished);
    } else {
        notice("sound: no runtime: the ends of sounds are not reported");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    notice(std::string("sound: mixer open on the audio driver ") + (driver ? driver : "?"));
    return true;
}

}  // namespace

void SoundSystem::open(Backend backend) {
    close();
    if (backend == Backend::Mixer && openMixer()) {
        state().backend = Backend::Mixer;
        return;
    }
    state().backend = Backend::Null;
}

void SoundSystem::close() {
    State& s = state();
    // Stopped channels never call back, so nothing reaches a closed backend.
    for (auto& slot : s.slots) {
        if (auto channel = slot) channel->stop();
        slot.reset();
    }
    // The stored pointer is followed only while it is still the current runtime; one that is gone
    // must not be dereferenced.
    if (s.hook && s.hookRuntime && s.hookRuntime == Runtime::current()) s.hookRuntime->removeHook(s.hook);
    s.hook = 0;
    s.hookRuntime = nullptr;
    if (s.backend == Backend::Mixer) {
        // Detached before the device closes, so that closing cannot queue more reports.
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
    }
    if (s.audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioInit = false;
    {
        std::lock_guard<std::mutex> lock(g_finishedLock);
        g_finished.clear();
    }
    s.backend = Backend::Null;
}

SoundSystem::Backend SoundSystem::backend() { return state().backend; }

int SoundSystem::playingChannels() {
    int n = 0;
    for (const auto& slot : state().slots) n += slot ? 1 : 0;
    return n;
}

namespace detail {

// Finds the lowest empty index without reserving it: the same slot comes back until occupy() fills
// it.
int freeSlot() {
    auto& slots = state().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) return static_cast<int>(i);
    }
    return -1;
}

void occupy(int slot, const std::shared_ptr<SoundChannel>& channel) {
    if (slot >= 0 && slot < kChannels) state().slots[static_cast<size_t>(slot)] = channel;
}

void release(int slot) {
    if (slot < 0 || slot >= kChannels) return;
    {
        // Without this an old report would end the next channel placed here. With 3, 5, 3 queued,
        // releasing 3 leaves 5. Halting a mixer channel queues a report too, so halt it before
        // releasing.
        std::lock_guard<std::mutex> lock(g_finishedLock);
        g_finished.erase(std::remove(g_finished.begin(), g_finished.end(), slot), g_finished.end());
    }
    state().slots[static_cast<size_t>(slot)].reset();
}

double nowMs() {
    Runtime* rt = Runtime::current();
    return rt ? rt->clock().nowMillis() : 0;
}

// Only queued, so finish() cannot run inside this call.
void reportFinished(int slot) { onChannelFinished(slot); }

}  // namespace detail

}  // namespace zentrove::platform::sound
