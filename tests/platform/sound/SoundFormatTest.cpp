#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/sound/SoundFormat.h"
#include "platform/sound/TestWav.h"

namespace zentrove::platform::sound {
namespace {

using test::makeWav;
using test::putLe;
using test::putTag;

// MPEG frames with a valid header and silent payload: enough for the frame walk.
// MPEG 1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes (+1 padded), 1152 samples.
// Byte by byte: GCC 12 at -O3 warns falsely about a range insert into an empty vector.
void append(Bytes& out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) out.push_back(b);
}

Bytes mpegFrames(int count, bool mpeg2 = false, bool id3 = false, bool infoFrame = false, bool junk = false) {
    Bytes out;
    if (id3) {
        append(out, {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0});  // 128 bytes of tag
        out.resize(out.size() + 128, 0x20);
    }
    auto frame = [&](bool padded, bool info) {
        const size_t begin = out.size();
        // MPEG 2 layer III at 64 kbit/s and 22.05 kHz: 72 * 64000 / 22050 = 208 bytes, 576 samples.
        out.push_back(0xFF);
        out.push_back(mpeg2 ? 0xF3 : 0xFB);
        out.push_back(static_cast<uint8_t>((mpeg2 ? 0x80 : 0x90) | (padded ? 0x02 : 0x00)));
        out.push_back(0x44);
        size_t bytes = mpeg2 ? 208 : 417;
        if (padded) bytes += 1;
        out.resize(begin + bytes, 0);
        if (info) std::copy_n("Info", 4, out.begin() + static_cast<long>(begin) + 36);
    };
    if (infoFrame) frame(false, true);
    for (int i = 0; i < count; ++i) {
        frame(i % 3 == 1, false);
        if (junk && i == count / 2) append(out, {0x00, 0x12, 0x34});
    }
    return out;
}

// A first page with the codec header and a last page with the sample count.
Bytes oggPages(const std::string& codec, uint32_t rate, uint64_t granule, uint16_t preSkip = 0) {
    Bytes out;
    auto page = [&](uint64_t pos, const Bytes& packet) {
        putTag(out, "OggS");
        out.push_back(0);  // version
        out.push_back(0);  // flags
        putLe(out, static_cast<uint32_t>(pos), 4);
        putLe(out, static_cast<uint32_t>(pos >> 32), 4);
        putLe(out, 1, 4);  // serial
        putLe(out, 0, 4);  // sequence
        putLe(out, 0, 4);  // checksum (not read)
        out.push_back(1);  // one segment
        out.push_back(static_cast<uint8_t>(packet.size()));
        out.insert(out.end(), packet.begin(), packet.end());
    };
    Bytes head;
    if (codec == "vorbis") {
        head = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
        putLe(head, 0, 4);
        head.push_back(2);
        putLe(head, rate, 4);
        head.resize(30, 0);
    } else if (codec == "opus") {
        head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
        putLe(head, preSkip, 2);
        putLe(head, rate, 4);
        head.resize(19, 0);
    } else {
        head = {0x80, 't', 'h', 'e', 'o', 'r', 'a'};
        head.resize(42, 0);
    }
    page(0, head);
    page(~uint64_t{0}, Bytes(20, 7));  // a page on which no packet ends
    page(granule, Bytes(20, 9));
    // A page on which no packet ends may also close the stream; the count stays that of the last one.
    page(~uint64_t{0}, Bytes(5, 1));
    return out;
}

Bytes truncated(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

Bytes withFormat(Bytes b, uint16_t format) {
    b[20] = static_cast<uint8_t>(format);
    b[21] = static_cast<uint8_t>(format >> 8);
    return b;
}

struct LengthCase {
    const char* name;
    std::function<Bytes()> bytes;
    SoundFormat::Kind kind;
    std::optional<double> lengthMs;
};

const LengthCase kCases[] = {
    {"wav mono 22 kHz", [] { return makeWav(250, 22050, 1); }, SoundFormat::Kind::Wav, 250.0},
    {"wav stereo 44.1 kHz", [] { return makeWav(1000, 44100, 2); }, SoundFormat::Kind::Wav, 1000.0},
    {"wav with a padded chunk before the samples", [] { return makeWav(100, 8000, 1, true); }, SoundFormat::Kind::Wav,
     100.0},
    {"wav with its samples cut short", [] { return truncated(makeWav(1000, 8000, 1), 44 + 8000); },
     SoundFormat::Kind::Wav, 500.0},
    {"wav header only", [] { return truncated(makeWav(100), 30); }, SoundFormat::Kind::Wav, std::nullopt},
    {"wav that is not PCM", [] { return withFormat(makeWav(100), 0x55); }, SoundFormat::Kind::Wav, std::nullopt},
    {"mp3 frames", [] { return mpegFrames(10); }, SoundFormat::Kind::Mp3, 11520 * 1000.0 / 44100},
    {"mp3 after an ID3 tag with an info frame", [] { return mpegFrames(20, false, true, true); },
     SoundFormat::Kind::Mp3, 23040 * 1000.0 / 44100},
    {"mp3 with junk between frames", [] { return mpegFrames(8, false, false, false, true); }, SoundFormat::Kind::Mp3,
     9216 * 1000.0 / 44100},
    {"mpeg 2 layer III", [] { return mpegFrames(5, true); }, SoundFormat::Kind::Mp3, 2880 * 1000.0 / 22050},
    {"ID3 tag without frames", [] { return mpegFrames(0, false, true); }, SoundFormat::Kind::Mp3, std::nullopt},
    {"ogg vorbis", [] { return oggPages("vorbis", 44100, 88200); }, SoundFormat::Kind::Ogg, 2000.0},
    {"ogg opus counts at 48 kHz after its pre-skip", [] { return oggPages("opus", 16000, 48000 + 312, 312); },
     SoundFormat::Kind::Ogg, 1000.0},
    {"ogg of another codec", [] { return oggPages("theora", 1, 1); }, SoundFormat::Kind::Ogg, std::nullopt},
    {"no bytes", [] { return Bytes{}; }, SoundFormat::Kind::Unknown, std::nullopt},
    {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 's', 'o', 'u', 'n', 'd'}; }, SoundFormat::Kind::Unknown,
     std::nullopt},
    {"one stray frame sync", [] { return Bytes{0xFF, 0xFB, 0x90, 0x44, 1, 2, 3, 4, 5, 6}; }, SoundFormat::Kind::Unknown,
     std::nullopt},
};

TEST(SoundFormatTest, LengthsComeFromTheHeaders) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes b = c.bytes();
        EXPECT_EQ(SoundFormat::detect(b.data(), b.size()), c.kind);
        auto length = SoundFormat::lengthMs(b.data(), b.size());
        ASSERT_EQ(length.has_value(), c.lengthMs.has_value());
        if (length) {
            EXPECT_NEAR(*length, *c.lengthMs, 0.05);  // within a sample
        }
    }
}

TEST(SoundFormatTest, EveryCutOfAFileIsSurvived) {
    // Truncations of each well-formed file never read past the end (the sanitizers watch).
    for (const auto& c : kCases) {
        const Bytes b = c.bytes();
        for (size_t n = 0; n < b.size(); n += 1 + n / 8) {
            Bytes cut(b.begin(), b.begin() + static_cast<long>(n));
            auto length = SoundFormat::lengthMs(cut.data(), cut.size());
            if (length) {
                EXPECT_GE(*length, 0) << c.name << " cut at " << n;
            }
        }
    }
}

TEST(SoundFormatTest, CorruptedHeadersAreSurvived) {
    // Bytes of the headers overwritten at random (a fixed seed, so a failure repeats):
    // never a read past the end (the sanitizers watch), and any length given is a length.
    std::mt19937 random(20261227);
    for (const auto& c : kCases) {
        const Bytes b = c.bytes();
        if (b.empty()) continue;
        for (int round = 0; round < 300; ++round) {
            Bytes bad = b;
            const size_t span = std::min<size_t>(bad.size(), 96);
            for (int k = 0; k < 1 + round % 6; ++k) bad[random() % span] = static_cast<uint8_t>(random());
            if (round % 5 == 0) bad.resize(random() % bad.size());
            auto length = SoundFormat::lengthMs(bad.data(), bad.size());
            if (length) {
                EXPECT_TRUE(std::isfinite(*length) && *length >= 0) << c.name << " round " << round;
            }
        }
    }
}

TEST(SoundFormatTest, Mp3AudioLiesBetweenTheTags) {
    // A frame header, then the rest of 100 bytes.
    const std::string audio = std::string("\xff\xfb\x90\x64", 4) + std::string(96, '\0');
    const std::string id3 = std::string("ID3\x03\0\0\0\0\0\x02", 10) + "xx";  // a 2-byte tag
    const std::string id3v1 = "TAG" + std::string(125, 't');
    // An APE footer counting 8 bytes of items and itself, with no header.
    std::string ape = std::string(8, 'i') + "APETAGEX";
    ape += std::string("\xd0\x07\0\0\x28\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
    const std::string hugeId3 = std::string("ID3\x03\0\0\x7f\x7f\x7f\x7f", 10);
    // A damaged APE footer that counts nothing, not even itself: cut as the footer alone.
    const std::string emptyApe = "APETAGEX" + std::string(24, '\0');
    struct Case {
        std::string bytes;
        size_t offset;
        size_t size;
    } cases[] = {
        {audio, 0, 100},
        {id3 + audio, 12, 100},
        {id3 + id3 + audio, 24, 100},
        {audio + id3v1, 0, 100},
        {id3 + audio + ape + id3v1, 12, 100},
        {hugeId3 + audio, 110, 0},        // the tag claims more than there is: no audio
        {id3 + "junk" + audio, 16, 100},  // the frames start at their first header
        {std::string("ID3"), 3, 0},
        {audio + emptyApe, 0, 100},
    };
    for (const auto& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        const auto span = SoundFormat::mp3Audio(data, c.bytes.size());
        EXPECT_EQ(span.offset, c.offset) << c.bytes.size();
        EXPECT_EQ(span.size, c.size) << c.bytes.size();
    }
}

}  // namespace
}  // namespace zentrove::platform::sound
