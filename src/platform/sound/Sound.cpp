/*
 * Makes sounds from encoded bytes or from a bare length, and plays them on numbered slots. With
 * the mixer as backend the samples are decoded up front and play() hands the mixer a view of them;
 * otherwise only the length is known and a runtime timer marks the end. In both cases play() fills
 * a SoundChannel::Impl, marks the channel playing and enters it in the slot table before playback
 * starts. The backend at creation matters: a sound without a chunk is refused while the mixer is
 * in use.
 */
#include "platform/sound/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundFormat.h"
#include "platform/sound/SoundImpl.h"

namespace zentrove::platform::sound {

namespace {

// Timers count in microseconds on 64 bits; an endless music must still fit.
constexpr double kLongestPlayMs = 1e15;

bool mixerOpen() { return SoundSystem::backend() == SoundSystem::Backend::Mixer; }

// Fills the device-format fields of a sound decoded by the mixer.
bool describeChunk(Sound::Impl& impl) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return false;
    impl.frequency = frequency;
    impl.frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (impl.frameBytes <= 0) return false;
    // The integer division drops an incomplete last frame. With 16-bit stereo at 44100 Hz a frame
    // is 4 bytes, so 176400 bytes are 44100 frames, or 1000 ms.
    impl.lengthMs = static_cast<double>(impl.chunk->alen / static_cast<Uint32>(impl.frameBytes)) * 1000.0 / frequency;
    return true;
}

}  // namespace

Sound::Impl::~Impl() {
    if (chunk) Mix_FreeChunk(chunk);
}

Sound::Sound() : _impl(std::make_unique<Impl>()) {}
Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromBytes(const Bytes& bytes) {
    std::shared_ptr<Sound> sound(new Sound());
    if (bytes.empty()) {
        notice("sound: no bytes to decode");
        return nullptr;
    }
    if (mixerOpen()) {
        const uint8_t* from = bytes.data();
        size_t size = bytes.size();
        // Whatever starts like an ID3 tag would reach the mixer's tag reader.
        if (SoundFormat::detect(from, size) == SoundFormat::Kind::Mp3 ||
            (size >= 3 && std::equal(from, from + 3, "ID3"))) {
            // Leaves out tags at both ends. If no MPEG frame is found the size becomes 0, no
            // stream is opened and the load ends at the notice below.
            const auto audio = SoundFormat::mp3Audio(from, size);
            from += audio.offset;
            size = audio.size;
        }
        SDL_RWops* rw = size ? SDL_RWFromConstMem(from, static_cast<int>(std::min<size_t>(size, INT32_MAX))) : nullptr;
        // Closed here rather than by the mixer: some of its failure paths forget to.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            notice(std::string("sound: cannot decode ") + std::to_string(bytes.size()) + " bytes: " + Mix_GetError());
            return nullptr;
        }
        // Handed over before the format is checked, so that the failure return below frees the
        // chunk through ~Impl.
        sound->_impl->chunk = chunk;
        if (!describeChunk(*sound->_impl)) {
            notice("sound: the mixer gave no output format");
            return nullptr;
        }
        return sound;
    }
    // Without the mixer nothing is decoded: the length is worked out from the headers and frames,
    // and bytes that cannot be timed give no sound.
    auto length = SoundFormat::lengthMs(bytes.data(), bytes.size());
    if (!length) {
        notice("sound: " + std::to_string(bytes.size()) + " bytes are no sound that can be timed (" +
               SoundFormat::kindName(SoundFormat::detect(bytes.data(), bytes.size())) + ")");
        return nullptr;
    }
    sound->_impl->lengthMs = *length;
    return sound;
}

std::shared_ptr<Sound> Sound::silence(double lengthMs) {
    std::shared_ptr<Sound> sound(new Sound());
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(lengthMs > 0) || !std::isfinite(lengthMs)) lengthMs = 0;
    sound->_impl->lengthMs = lengthMs;
    if (mixerOpen()) {
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return sound;
        const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        // For example, 500 ms at 44100 Hz gives 22050 frames, which at 4 bytes each make an alen
        // of 88200.
        const auto frames = static_cast<Uint32>(std::llround(lengthMs * frequency / 1000.0));
        auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
        // At least one frame is allocated, so a zero length does not ask for an empty block; alen
        // still becomes 0.
        auto* pcm = static_cast<Uint8*>(SDL_calloc(std::max<Uint32>(frames, 1), static_cast<size_t>(frameBytes)));
        if (!chunk || !pcm) {
            SDL_free(chunk);
            SDL_free(pcm);
            return sound;
        }
        // Unsigned 8-bit silence sits in the middle of the range.
        if (format == AUDIO_U8) SDL_memset(pcm, 0x80, static_cast<size_t>(frames) * frameBytes);
        // Makes Mix_FreeChunk free the samples along with the chunk, which is why both come from
        // SDL's allocator.
        chunk->allocated = 1;
        chunk->abuf = pcm;
        chunk->alen = frames * static_cast<Uint32>(frameBytes);
        chunk->volume = MIX_MAX_VOLUME;
        sound->_impl->chunk = chunk;
        sound->_impl->frequency = frequency;
        sound->_impl->frameBytes = frameBytes;
    }
    return sound;
}

double Sound::length() const { return _impl->lengthMs; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    const int slot = detail::freeSlot();
    if (slot < 0) return nullptr;
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    // A start past the end is moved to the end, leaving a pass of 0 ms.
    startMs = std::min(startMs, _impl->lengthMs);

    auto ci = std::make_unique<SoundChannel::Impl>();
    ci->sound = shared_from_this();
    ci->backend = SoundSystem::backend();
    ci->startMs = startMs;
    ci->passMs = _impl->lengthMs - startMs;
    // A 1000 ms sound started at 400 with loops 3 has passMs 600 and passes 3, so it lasts 1800
    // ms.
    ci->passes = std::max(1, loops);
    ci->volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    ci->runtime = Runtime::current();
    ci->startedAt = detail::nowMs();
    ci->slot = slot;

    if (ci->backend == SoundSystem::Backend::Mixer) {
        if (!_impl->chunk) {
            notice("sound: a sound made without the mixer cannot be played by it");
            return nullptr;
        }
        // A chunk over the decoded samples from the start position on: each loop of
        // the mixer plays it whole, so every pass starts again at startMs.
        const auto frameBytes = static_cast<Uint32>(_impl->frameBytes);
        const auto totalFrames = _impl->chunk->alen / frameBytes;
        // Capped because rounding could otherwise land beyond the last whole frame.
        const auto startFrame =
            std::min<Uint32>(totalFrames, static_cast<Uint32>(std::llround(startMs * _impl->frequency / 1000.0)));
        // The samples are borrowed from the sound's chunk: 0 keeps the mixer from freeing them,
        // and that chunk must stay alive while this part plays.
        ci->part.allocated = 0;
        ci->part.abuf = _impl->chunk->abuf + static_cast<size_t>(startFrame) * frameBytes;
        ci->part.alen = (totalFrames - startFrame) * frameBytes;
        ci->part.volume = MIX_MAX_VOLUME;
        auto channel = std::make_shared<SoundChannel>(std::move(ci));
        auto& c = channel->impl();
        // Set before any end can be reported, since finish() ignores a channel that is not
        // playing.
        c.playing = true;
        // The failure returns above come before this and release nothing; a failed start below has
        // to give the slot back.
        detail::occupy(slot, channel);
        // Nothing is left to play, so the end is reported directly instead of starting the mixer.
        if (c.part.alen == 0) {
            detail::reportFinished(slot);
            return channel;
        }
        // Set before the start, so the first samples already have the right level; 0.5 becomes 64
        // of 128.
        Mix_Volume(slot, static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME)));
        // The mixer counts repeats after the first pass, so 3 passes are passed as 2 and a single
        // one as 0.
        if (Mix_PlayChannel(slot, &c.part, c.passes - 1) < 0) {
            notice(std::string("sound: the mixer does not play: ") + Mix_GetError());
            c.playing = false;
            detail::release(slot);
            return nullptr;
        }
        return channel;
    }

    if (!ci->runtime) {
        notice("sound: no runtime to keep the time of a sound");
        return nullptr;
    }
    auto channel = std::make_shared<SoundChannel>(std::move(ci));
    auto& c = channel->impl();
    c.playing = true;
    detail::occupy(slot, channel);
    // Covers all passes with one timer; position() works out the current pass from the elapsed
    // time.
    const double total = std::min(kLongestPlayMs, c.passMs * c.passes);
    std::weak_ptr<SoundChannel> weak = channel;
    // The timer does not keep the channel alive. The locked pointer also gives finish() a
    // reference that lasts past release(), which drops the table's.
    c.timer = c.runtime->timers().setTimeout(total, c.guard.wrap([weak] {
        if (auto ch = weak.lock()) ch->finish();
    }));
    return channel;
}

}  // namespace zentrove::platform::sound
