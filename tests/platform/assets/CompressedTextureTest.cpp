/*
 * Checks the compressed texture format from both sides: encoding and decoding must give back the
 * same pixels, and damaged files must give no texture plus a reason. The helpers build files by
 * hand, so a header can claim a size that its zlib stream does not deliver.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "platform/display/Texture.h"
#include "platform/display/gpu/CompressedTexture.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

// Rows are pitch bytes apart, which may be more than four times the width, so the row is found in
// bytes before indexing pixels. This expects a surface with 32-bit ARGB pixels.
uint32_t argbAt(const Texture& t, int x, int y) {
    SDL_Surface* s = t.surface();
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// The four channels follow different formulas, so swapped channels or axes show up. Pixel (1,0) is
// 40, 0, 1, 254.
std::vector<uint8_t> gradient(uint32_t w, uint32_t h) {
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            rgba.push_back(static_cast<uint8_t>(x * 40));
            rgba.push_back(static_cast<uint8_t>(y * 50));
            rgba.push_back(static_cast<uint8_t>(x + y));
            rgba.push_back(static_cast<uint8_t>(255 - x));
        }
    return rgba;
}

TEST(CompressedTexture, DecodesWhatItEncodedPixelForPixel) {
    const uint32_t w = 5, h = 3;
    auto rgba = gradient(w, h);
    Bytes file = CompressedTexture::encode(w, h, rgba);
    ASSERT_GT(file.size(), CompressedTexture::HEADER_SIZE);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "ZGTX");
    std::string error;
    auto t = CompressedTexture::decode(file, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), w);
    EXPECT_EQ(t->height(), h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[(y * w + x) * 4];
            // Turns RGBA bytes into one ARGB value: 40, 0, 1, 254 becomes 0xFE280001. The colours
            // are not multiplied by alpha.
            uint32_t want = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            EXPECT_EQ(argbAt(*t, static_cast<int>(x), static_cast<int>(y)), want) << x << "," << y;
        }
}

// Writes 16 bytes before the body: magic, version, two zero bytes, width and height, with numbers
// low byte first. Nothing is checked against the body.
Bytes withHeader(uint32_t w, uint32_t h, const Bytes& body, uint16_t version = 1) {
    Bytes out{'Z', 'G', 'T', 'X'};
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(version >> (8 * i)));
    out.push_back(0);
    out.push_back(0);
    for (uint32_t v : {w, h})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// compressBound gives an upper limit for the buffer; compress2 then sets size to the length really
// used, and the rest is cut off.
Bytes zlibOf(size_t n, uint8_t fill = 7) {
    Bytes raw(n, fill);
    uLongf size = compressBound(static_cast<uLong>(n));
    Bytes z(size);
    compress2(z.data(), &size, raw.data(), static_cast<uLong>(n), 9);
    z.resize(size);
    return z;
}

TEST(CompressedTexture, MalformedFilesAreRefusedWithAReason) {
    Bytes good = CompressedTexture::encode(2, 2, gradient(2, 2));
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes corrupt = good;
    // The first two bytes of a zlib stream are its header, so this damages the compressed data
    // behind it.
    corrupt[CompressedTexture::HEADER_SIZE + 2] ^= 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A 2 by 2 image needs 16 bytes of pixels, hence 12 is short and 20 is long. In the version,
    // zero width and height cases the body matches the claimed size, so the header alone must
    // cause the refusal. The huge case claims 67108864 bytes and delivers 16.
    const Case cases[] = {
        {"empty", {}},
        {"header cut", Bytes(good.begin(), good.begin() + 10)},
        {"wrong magic", badMagic},
        {"unknown version", withHeader(2, 2, zlibOf(16), 2)},
        {"zero width", withHeader(0, 2, zlibOf(0))},
        {"too high", withHeader(1, CompressedTexture::MAX_SIDE + 1, zlibOf(4 * (CompressedTexture::MAX_SIDE + 1)))},
        {"pixels short", withHeader(2, 2, zlibOf(12))},
        {"pixels long", withHeader(2, 2, zlibOf(20))},
        {"stream cut", Bytes(good.begin(), good.end() - 3)},
        {"trailing byte", trailing},
        {"corrupt stream", corrupt},
        {"huge size, tiny stream", withHeader(4096, 4096, zlibOf(16))},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CompressedTexture::decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(CompressedTexture, EncodeRefusesPixelsThatDoNotMatchTheSize) {
    // The pixels of a 2 by 1 image are 8 bytes where 16 are needed. Refusal is an empty result,
    // without an error text.
    EXPECT_TRUE(CompressedTexture::encode(2, 2, gradient(2, 1)).empty());
    EXPECT_TRUE(CompressedTexture::encode(0, 0, {}).empty());
}

}  // namespace
