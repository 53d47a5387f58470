#pragma once
#include <memory>
#include <string>

#include "platform/Bytes.h"

namespace zentrove::platform::sound {

class SoundChannel;

// A decoded sound (MP3, WAV or OGG bytes; the format is found from the bytes).
class Sound : public std::enable_shared_from_this<Sound> {
public:
    // None when the bytes are not a sound the mixer can decode (logged once).
    static std::shared_ptr<Sound> fromBytes(const Bytes& bytes);
    // A sound of that length that plays silence (tests and placeholders).
    static std::shared_ptr<Sound> silence(double lengthMs);

    virtual ~Sound();
    // Playing length of one pass in milliseconds.
    double length() const;

    // Plays from startMs, loops passes in all (0 and 1 both play once; every
    // further pass starts again at startMs) at volume 0..1. None when no channel
    // is free.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    struct Impl;
    Impl& impl() const { return *_impl; }

private:
    Sound();
    std::unique_ptr<Impl> _impl;
};

}  // namespace zentrove::platform::sound
