// MP3 decoding through the mixer, as the client decodes its sounds (on the
// dummy audio driver of a headless run): the bytes are decoded, and a sound
// that decodes is played part way in, looped and stopped. A decoded sound has
// a finite, non-negative length; the header reader's length of the same
// bytes, when it finds one, is finite too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/SoundWorld.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundFormat.h"
#include "platform/sound/SoundSystem.h"

using namespace zentrove::platform;

namespace {

struct World : zentrove::fuzz::SoundWorld {
    World() : SoundWorld(sound::SoundSystem::Backend::Mixer) {
        // Without the mixer nothing here would be decoded.
        if (sound::SoundSystem::backend() != sound::SoundSystem::Backend::Mixer) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size > (1u << 20)) return 0;
    const auto header = sound::SoundFormat::mp3LengthMs(data, size);
    if (header && !(std::isfinite(*header) && *header >= 0)) std::abort();

    auto made = sound::Sound::fromBytes(Bytes(data, data + size));
    if (!made) return 0;
    const double length = made->length();
    if (!std::isfinite(length) || length < 0) std::abort();
    auto channel = made->play(length / 2, 2, 0.5);
    if (channel) channel->stop();
    return 0;
}
