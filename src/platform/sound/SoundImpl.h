#pragma once
// What Sound, SoundChannel and SoundSystem share inside the platform layer.
#include <SDL_mixer.h>

#include <memory>

#include "platform/Guard.h"
#include "platform/Timers.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"

namespace zentrove::platform {
class Runtime;
}

namespace zentrove::platform::sound {

struct Sound::Impl {
    double lengthMs = 0;
    // The whole sound decoded into the mixer's device format; none for sounds
    // made while the null backend was open (they can only be timed).
    Mix_Chunk* chunk = nullptr;
    int frameBytes = 0;
    int frequency = 0;

    ~Impl();
};

struct SoundChannel::Impl {
    std::shared_ptr<Sound> sound;  // keeps the samples alive while the mixer reads them
    SoundSystem::Backend backend = SoundSystem::Backend::Null;
    double startMs = 0;
    double passMs = 0;  // length of one pass: from startMs to the end
    int passes = 1;
    double volume = 1;
    double startedAt = 0;  // runtime clock, ms
    bool playing = false;
    double frozenPosition = 0;

    int slot = -1;     // index in the system's channel table (and the mixer's channel)
    Mix_Chunk part{};  // mixer: the samples from startMs on, borrowed from the sound's chunk
    Runtime* runtime = nullptr;
    TimerId timer = 0;  // null backend: the end of the last pass
    Guard guard;
};

// The channel table and the hand-over of the mixer's end-of-play reports.
namespace detail {

constexpr int kChannels = 32;

// A free slot for a new channel, or -1.
int freeSlot();
void occupy(int slot, const std::shared_ptr<SoundChannel>& channel);
// Frees the slot (the channel no longer plays there); drops reports of it still waiting.
void release(int slot);
// The runtime clock in ms (0 without a runtime).
double nowMs();
// Mixer only: a channel whose pass is empty reports its end through the same queue.
void reportFinished(int slot);

}  // namespace detail

}  // namespace zentrove::platform::sound
