#include "platform/sound/SoundFormat.h"

#include <algorithm>
#include <cstring>

namespace zentrove::platform::sound {

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

bool startsWith(const uint8_t* data, size_t size, const char* magic, size_t at = 0) {
    size_t n = std::strlen(magic);
    return size >= at + n && std::memcmp(data + at, magic, n) == 0;
}

// Where the MPEG frames begin: after an ID3v2 tag when there is one.
size_t skipId3(const uint8_t* data, size_t size) {
    if (!startsWith(data, size, "ID3") || size < 10) return 0;
    // The size is "syncsafe": 7 bits per byte.
    for (int i = 6; i < 10; ++i) {
        if (data[i] & 0x80) return size;  // not a tag after all
    }
    size_t tag = (static_cast<size_t>(data[6]) << 21) | (data[7] << 14) | (data[8] << 7) | data[9];
    size_t end = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    return end > size ? size : end;
}

struct MpegFrame {
    size_t bytes = 0;
    int samples = 0;
    int rate = 0;
};

// The frame whose header starts at p, or none.
std::optional<MpegFrame> mpegFrame(const uint8_t* p, size_t left) {
    if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;

    static const int kBitrates[2][3][15] = {// MPEG 1: layer I, II, III
                                            {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                             {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                             {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                            // MPEG 2 and 2.5: layer I, II, III
                                            {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};

    const bool mpeg1 = version == 3;
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    int rate = kRates[rateIndex];
    if (version == 2) rate /= 2;
    if (version == 0) rate /= 4;

    MpegFrame f;
    f.rate = rate;
    if (layerIndex == 0) {
        f.samples = 384;
        f.bytes = static_cast<size_t>((12 * bitrate / rate + padding) * 4);
    } else if (layerIndex == 1 || mpeg1) {
        f.samples = 1152;
        f.bytes = static_cast<size_t>(144 * bitrate / rate + padding);
    } else {
        f.samples = 576;
        f.bytes = static_cast<size_t>(72 * bitrate / rate + padding);
    }
    if (f.bytes < 4) return std::nullopt;
    return f;
}

uint32_t be32(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A first frame carrying a Xing, Info or VBRI header holds no sound of its
// own. An encoder's LAME tag after a Xing or Info header gives the samples it
// added before and after the sound, which decoders drop (gapless playback).
struct InfoFrame {
    bool present = false;
    uint64_t trimmed = 0;
};

InfoFrame infoFrame(const uint8_t* p, size_t bytes) {
    InfoFrame out;
    for (size_t i = 4; i + 8 <= bytes && i < 64; ++i) {
        if (std::memcmp(p + i, "VBRI", 4) == 0) {
            out.present = true;
            return out;
        }
        if (std::memcmp(p + i, "Xing", 4) != 0 && std::memcmp(p + i, "Info", 4) != 0) continue;
        out.present = true;
        const uint32_t flags = be32(p + i + 4);
        size_t at = i + 8;
        if (flags & 1) at += 4;    // frame count
        if (flags & 2) at += 4;    // byte count
        if (flags & 4) at += 100;  // seek table
        if (flags & 8) at += 4;    // quality
        if (at + 24 <= bytes && std::memcmp(p + at, "LAME", 4) == 0) {
            const uint8_t* d = p + at + 21;
            const uint32_t delay = (static_cast<uint32_t>(d[0]) << 4) | (d[1] >> 4);
            const uint32_t padding = ((d[1] & 0x0Fu) << 8) | d[2];
            out.trimmed = delay + padding;
        }
        return out;
    }
    return out;
}

}  // namespace

SoundFormat::Kind SoundFormat::detect(const uint8_t* data, size_t size) {
    if (!data) return Kind::Unknown;
    if (startsWith(data, size, "RIFF") && startsWith(data, size, "WAVE", 8)) return Kind::Wav;
    if (startsWith(data, size, "OggS")) return Kind::Ogg;
    size_t at = skipId3(data, size);
    if (at > 0 && at <= size) return Kind::Mp3;
    if (auto f = mpegFrame(data, size)) {
        // One header could be chance; a second one where the first frame ends is not.
        if (f->bytes == size || mpegFrame(data + std::min(f->bytes, size), size - std::min(f->bytes, size)))
            return Kind::Mp3;
    }
    return Kind::Unknown;
}

std::string SoundFormat::kindName(Kind kind) {
    switch (kind) {
        case Kind::Wav: return "WAV";
        case Kind::Mp3: return "MP3";
        case Kind::Ogg: return "Ogg";
        default: return "unknown";
    }
}

std::optional<double> SoundFormat::lengthMs(const uint8_t* data, size_t size) {
    switch (detect(data, size)) {
        case Kind::Wav: return wavLengthMs(data, size);
        case Kind::Mp3: return mp3LengthMs(data, size);
        case Kind::Ogg: return oggLengthMs(data, size);
        default: return std::nullopt;
    }
}

std::optional<double> SoundFormat::wavLengthMs(const uint8_t* data, size_t size) {
    if (detect(data, size) != Kind::Wav) return std::nullopt;
    uint32_t byteRate = 0;
    std::optional<uint64_t> dataBytes;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* id = data + at;
        uint64_t chunk = le32(data + at + 4);
        size_t body = at + 8;
        uint64_t avail = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunk < 16 || avail < 16) return std::nullopt;
            const uint16_t format = le16(data + body);
            // PCM, IEEE float, or the extensible header around one of them.
            if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
            byteRate = le32(data + body + 8);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A writer that streamed the file may leave the size open: take what is there.
            dataBytes = std::min<uint64_t>(chunk, avail);
            if (byteRate) break;
        }
        uint64_t next = body + chunk + (chunk & 1);
        if (next > size) break;
        at = static_cast<size_t>(next);
    }
    if (!dataBytes || byteRate == 0) return std::nullopt;
    return static_cast<double>(*dataBytes) * 1000.0 / byteRate;
}

std::optional<double> SoundFormat::mp3LengthMs(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    size_t at = skipId3(data, size);
    uint64_t samples = 0;
    int rate = 0;
    int frames = 0;
    uint64_t trimmed = 0;
    bool first = true;
    while (at + 4 <= size) {
        auto f = mpegFrame(data + at, size - at);
        if (!f || (rate && f->rate != rate)) {
            // Junk between frames (or a trailing tag): look for the next header.
            ++at;
            continue;
        }
        InfoFrame info = first ? infoFrame(data + at, std::min(f->bytes, size - at)) : InfoFrame{};
        if (info.present) {
            trimmed = info.trimmed;
        } else {
            samples += static_cast<uint64_t>(f->samples);
            ++frames;
        }
        first = false;
        rate = f->rate;
        at += f->bytes;
    }
    if (frames == 0 || rate == 0) return std::nullopt;
    samples = samples > trimmed ? samples - trimmed : 0;
    return static_cast<double>(samples) * 1000.0 / rate;
}

std::optional<double> SoundFormat::oggLengthMs(const uint8_t* data, size_t size) {
    if (!startsWith(data, size, "OggS") || size < 28) return std::nullopt;
    // The first page carries the codec's identification header.
    const size_t segments = data[26];
    const size_t packet = 27 + segments;
    if (packet >= size) return std::nullopt;
    double rate = 0;
    uint64_t preSkip = 0;
    if (startsWith(data, size, "\x01vorbis", packet) && packet + 16 <= size) {
        rate = le32(data + packet + 12);
    } else if (startsWith(data, size, "OpusHead", packet) && packet + 12 <= size) {
        rate = 48000;  // Opus granules always count at 48 kHz
        preSkip = le16(data + packet + 10);
    }
    if (rate <= 0) return std::nullopt;
    // The last page's granule position is the count of samples.
    for (size_t at = size - 27 + 1; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) != 0) continue;
        uint64_t granule = le64(data + at + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        if (granule < preSkip) return 0.0;
        return static_cast<double>(granule - preSkip) * 1000.0 / rate;
    }
    return std::nullopt;
}

SoundFormat::Span SoundFormat::mp3Audio(const uint8_t* data, size_t size) {
    size_t begin = 0;
    // Encoders may write more than one tag in front.
    while (begin < size && startsWith(data + begin, size - begin, "ID3")) {
        const size_t tag = skipId3(data + begin, size - begin);
        if (tag == 0) break;
        begin += tag;
    }
    // The mixer knows MP3 only by a frame header at the start: junk after the tag is skipped.
    while (begin < size && !mpegFrame(data + begin, size - begin)) ++begin;
    size_t end = size;
    for (bool cut = true; cut && end > begin;) {
        cut = false;
        const size_t left = end - begin;
        if (left >= 128 && startsWith(data + end - 128, 128, "TAG")) {
            end -= 128;
            cut = true;
        } else if (left >= 32 && startsWith(data + end - 32, 32, "APETAGEX")) {
            // The footer's size counts the items and the footer; a header may come before them.
            const uint8_t* footer = data + end - 32;
            // The size counts the footer itself: a smaller one is damaged, and is taken as the footer
            // alone so each turn cuts something.
            size_t tag = std::max<size_t>(le32(footer + 12), 32);
            if (le32(footer + 20) & 0x80000000u) tag += 32;
            end = tag >= left ? begin : end - tag;
            cut = true;
        }
    }
    return Span{begin, end - begin};
}

}  // namespace zentrove::platform::sound
