#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/sound/SoundImpl.h"

namespace zentrove::platform::sound {

SoundChannel::SoundChannel(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SoundChannel::~SoundChannel() = default;

const PropertyTable& SoundChannel::classProperties() {
    static const PropertyTable table = [] {
        PropertyTable t(&PropertyObject::classProperties());
        t.number<SoundChannel>("volume", &SoundChannel::volume, &SoundChannel::setVolume);
        t.number<SoundChannel>("position", &SoundChannel::position);
        return t;
    }();
    return table;
}

double SoundChannel::position() const {
    const Impl& c = *_impl;
    if (!c.playing) return c.frozenPosition;
    if (c.passMs <= 0) return c.startMs;
    const double elapsed = std::max(0.0, detail::nowMs() - c.startedAt);
    const double pass = std::floor(elapsed / c.passMs);
    // Past the last pass the end report is still on its way: hold at the end.
    if (pass >= c.passes) return c.startMs + c.passMs;
    return c.startMs + (elapsed - pass * c.passMs);
}

double SoundChannel::volume() const { return _impl->volume; }

void SoundChannel::setVolume(double volume) {
    if (!std::isfinite(volume)) return;
    _impl->volume = std::clamp(volume, 0.0, 1.0);
    if (_impl->playing && _impl->backend == SoundSystem::Backend::Mixer && _impl->slot >= 0)
        Mix_Volume(_impl->slot, static_cast<int>(std::lround(_impl->volume * MIX_MAX_VOLUME)));
}

bool SoundChannel::playing() const { return _impl->playing; }

void SoundChannel::stop() {
    Impl& c = *_impl;
    if (!c.playing) return;
    c.frozenPosition = position();
    c.playing = false;
    c.guard.reset();
    if (c.timer && c.runtime && c.runtime == Runtime::current()) c.runtime->timers().clearTimer(c.timer);
    c.timer = 0;
    const int slot = c.slot;
    c.slot = -1;
    // Halting reports the end synchronously; release() then drops that report,
    // so a stopped channel never dispatches.
    if (c.backend == SoundSystem::Backend::Mixer && SoundSystem::backend() == SoundSystem::Backend::Mixer)
        Mix_HaltChannel(slot);
    detail::release(slot);  // may drop the table's reference to this channel: touch nothing after
}

// Callers hold a reference of their own: the table's goes with release().
void SoundChannel::finish() {
    Impl& c = *_impl;
    if (!c.playing) return;
    c.frozenPosition = c.passMs > 0 ? c.startMs + c.passMs : c.startMs;
    c.playing = false;
    c.guard.reset();
    c.timer = 0;
    const int slot = c.slot;
    c.slot = -1;
    detail::release(slot);
    dispatchEventWith(SOUND_COMPLETE);
}

}  // namespace zentrove::platform::sound
