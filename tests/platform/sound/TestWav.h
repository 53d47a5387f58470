#pragma once
// Tiny sound files for the sound tests: PCM WAV tones of a given length, and
// MP3 streams of silent frames (valid frame headers, so they can be timed).
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Bytes.h"

namespace zentrove::test {

inline void putLe(platform::Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Byte by byte: GCC 12 at -O3 warns falsely about a range insert into an empty vector.
inline void putTag(platform::Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// 16-bit PCM; `extra` adds a chunk the reader has to step over before "data".
inline platform::Bytes makeWav(double lengthMs, int rate = 22050, int channels = 1, bool extra = false) {
    const auto frames = static_cast<uint32_t>(std::llround(lengthMs * rate / 1000.0));
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    const uint32_t dataBytes = frames * blockAlign;
    platform::Bytes out;
    putTag(out, "RIFF");
    putLe(out, 36 + dataBytes + (extra ? 14 : 0), 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, static_cast<uint32_t>(channels), 2);
    putLe(out, static_cast<uint32_t>(rate), 4);
    putLe(out, static_cast<uint32_t>(rate) * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, 16, 2);
    if (extra) {
        putTag(out, "LIST");
        putLe(out, 5, 4);  // odd: one pad byte follows
        for (int i = 0; i < 6; ++i) out.push_back('x');
    }
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * f / rate));
        for (int c = 0; c < channels; ++c) putLe(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

// MPEG 1 layer III frames at 128 kbit/s and 44.1 kHz: 1152 samples (26.12 ms) each.
inline platform::Bytes makeMp3(int frames) {
    platform::Bytes out;
    for (int i = 0; i < frames; ++i) {
        const size_t begin = out.size();
        const bool padded = i % 3 == 1;
        out.push_back(0xFF);
        out.push_back(0xFB);
        out.push_back(static_cast<uint8_t>(0x90 | (padded ? 0x02 : 0x00)));
        out.push_back(0x44);
        out.resize(begin + 417 + (padded ? 1 : 0), 0);
    }
    return out;
}

inline double mp3FramesMs(int frames) { return frames * 1152 * 1000.0 / 44100; }

}  // namespace zentrove::test
