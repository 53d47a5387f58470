#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zentrove::platform::sound {

// Playing lengths read from the bytes of a sound file without decoding its
// samples (the null backend times sounds so): PCM WAV from its header, MP3
// by walking its frame headers, Ogg Vorbis and Opus from the last page.
class SoundFormat {
public:
    enum class Kind { Unknown, Wav, Mp3, Ogg };

    static Kind detect(const uint8_t* data, size_t size);
    // None when the bytes are not one of these formats or are malformed.
    static std::optional<double> lengthMs(const uint8_t* data, size_t size);
    static std::string kindName(Kind kind);

    static std::optional<double> wavLengthMs(const uint8_t* data, size_t size);
    static std::optional<double> mp3LengthMs(const uint8_t* data, size_t size);
    static std::optional<double> oggLengthMs(const uint8_t* data, size_t size);

    // The part of MP3 bytes between the tags: from the first frame header
    // after the leading ID3v2 tags to a trailing ID3v1 or APE tag. The mixer is
    // given only this, as its tag readers read past the end of a damaged tag.
    struct Span {
        size_t offset = 0;
        size_t size = 0;
    };
    static Span mp3Audio(const uint8_t* data, size_t size);
};

}  // namespace zentrove::platform::sound
