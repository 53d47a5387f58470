// The sound-file header reader that times sounds without the mixer: the bytes
// through the format guess, the length of the guessed format and each reader
// on its own, then as a sound made and played on the virtual clock. A length
// must be a finite number of milliseconds, the same whichever way it is
// asked for, and a sound is made exactly when a length is found.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "fuzz/SoundWorld.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundFormat.h"
#include "platform/sound/SoundSystem.h"

namespace {

using namespace zentrove::platform;
using sound::SoundFormat;

struct World : zentrove::fuzz::SoundWorld {
    World() : SoundWorld(sound::SoundSystem::Backend::Null) {}
};

void checkLength(const std::optional<double>& ms) {
    if (ms && !(std::isfinite(*ms) && *ms >= 0)) std::abort();
}

bool sameLength(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const auto kind = SoundFormat::detect(data, size);
    const auto length = SoundFormat::lengthMs(data, size);
    checkLength(length);
    const auto wav = SoundFormat::wavLengthMs(data, size);
    const auto mp3 = SoundFormat::mp3LengthMs(data, size);
    const auto ogg = SoundFormat::oggLengthMs(data, size);
    checkLength(wav);
    checkLength(mp3);
    checkLength(ogg);
    switch (kind) {
        case SoundFormat::Kind::Wav:
            if (!sameLength(length, wav)) std::abort();
            break;
        case SoundFormat::Kind::Mp3:
            if (!sameLength(length, mp3)) std::abort();
            break;
        case SoundFormat::Kind::Ogg:
            if (!sameLength(length, ogg)) std::abort();
            break;
        default:
            if (length) std::abort();
    }

    const Bytes bytes(data, data + size);
    auto made = sound::Sound::fromBytes(bytes);
    if (static_cast<bool>(made) != (size > 0 && length.has_value())) std::abort();
    if (!made) return 0;
    if (made->length() != *length) std::abort();
    // Timed on the virtual clock: started part way in, looped, stopped.
    auto channel = made->play(made->length() / 2, 3, 0.5);
    if (!channel) std::abort();
    const double at = channel->position();
    if (!std::isfinite(at) || at < 0 || at > made->length()) std::abort();
    channel->stop();
    if (channel->playing() || sound::SoundSystem::playingChannels() != 0) std::abort();
    return 0;
}
