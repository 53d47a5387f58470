#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Files.h"

namespace zentrove::artpack {

// Mono PCM to MP3 through LAME: constant bit rate, no ID3 tag, with the
// Info frame that carries the encoder delay and padding, so a gapless decoder
// gives back exactly the samples put in (and loops without a gap).
class Mp3Encoder {
public:
    static constexpr int BITRATE_KBPS = 96;

    // `source` names the recipe in error messages.
    static Bytes encode(const std::vector<std::int16_t>& pcm, int sampleRate, const std::filesystem::path& source);
};

}  // namespace zentrove::artpack
