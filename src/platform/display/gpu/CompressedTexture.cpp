/*
 * Converts between gtx file bytes and pixels. Decoding checks the header field by field, weighs
 * the stated size against the bytes present, inflates the stream straight into a surface and hands
 * that to Texture::fromSurface. Encoding writes the same header and packs the pixels behind it. A
 * failed decode gives null and a reason, while a failed encode shows only as an empty result.
 */
#include "platform/display/gpu/CompressedTexture.h"

#include <SDL.h>
#include <zlib.h>

#include <cstring>
#include <limits>

#include "platform/display/Texture.h"

namespace zentrove::platform::display {

namespace {
constexpr uint8_t MAGIC[4] = {'Z', 'G', 'T', 'X'};

// Puts n bytes together, lowest first, whatever the machine's byte order: 00 10 reads as 0x1000,
// or 4096. n is at most 4, and the caller must have checked that the bytes exist.
uint32_t readLe(std::span<const uint8_t> b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

void writeLe(Bytes& out, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Returns false so that a check can report and fail in one expression; without an error string the
// text is dropped.
bool fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

// zlib never packs more than about 1032 bytes into one, so a stream that
// is too short for its stated pixels is refused before any memory is taken.
constexpr uint64_t MAX_RATIO = 1040;

// Inflates exactly out.size() bytes and requires the stream to end there,
// with no bytes after it.
bool inflateExact(std::span<const uint8_t> in, uint8_t* out, size_t outSize, std::string* error) {
    // zlib counts in uInt, so the casts below would cut a larger size short.
    if (in.size() > std::numeric_limits<uInt>::max() || outSize > std::numeric_limits<uInt>::max())
        return fail(error, "the gtx file is too large");
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return fail(error, "zlib cannot start");
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(outSize);
    // Input and output are both complete, so one call with Z_FINISH does it all. Z_BUF_ERROR then
    // means that one side ran out: a full output is reported as too long, room left over as
    // truncated.
    int rc = inflate(&zs, Z_FINISH);
    bool ok = true;
    if (rc == Z_STREAM_END) {
        if (zs.avail_out != 0) ok = fail(error, "the pixel data is shorter than width x height");
        else if (zs.avail_in != 0) ok = fail(error, "bytes follow the pixel data");
    } else if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        ok = fail(error, "the pixel data is longer than width x height");
    } else if (rc == Z_BUF_ERROR) {
        ok = fail(error, "the pixel data is truncated");
    } else {
        ok = fail(error, "the pixel data is corrupt");
    }
    inflateEnd(&zs);
    return ok;
}
}  // namespace

std::shared_ptr<Texture> CompressedTexture::decode(std::span<const uint8_t> bytes, std::string* error) {
    // The length is checked first, which keeps memcmp and the header reads below inside the bytes.
    if (bytes.size() < HEADER_SIZE || std::memcmp(bytes.data(), MAGIC, 4) != 0) {
        fail(error, "not a gtx texture");
        return nullptr;
    }
    if (readLe(bytes, 4, 2) != VERSION) {
        fail(error, "unknown gtx version");
        return nullptr;
    }
    if (readLe(bytes, 6, 2) != 0) {
        fail(error, "unknown gtx flags");
        return nullptr;
    }
    uint32_t width = readLe(bytes, 8, 4), height = readLe(bytes, 12, 4);
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        fail(error, "gtx size out of range");
        return nullptr;
    }
    // Widened before multiplying; the largest picture, 4096 x 4096 x 4, takes 67108864 bytes.
    const size_t size = static_cast<size_t>(width) * height * 4;
    // With 100 bytes behind the header at most 104000 are believed: 160 x 160 (102400) goes on,
    // 170 x 170 (115600) is refused.
    if ((bytes.size() - HEADER_SIZE) * MAX_RATIO < size) {
        fail(error, "the pixel data is truncated");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        fail(error, "no memory for the gtx pixels");
        return nullptr;
    }
    // Rows of 32-bit pixels need no padding, so the pixels inflate straight in.
    bool ok = rgba->pitch == static_cast<int>(width * 4) &&
              inflateExact(bytes.subspan(HEADER_SIZE), static_cast<uint8_t*>(rgba->pixels), size, error);
    if (!ok) {
        // An unexpected pitch skips inflateExact, so no reason has been set yet.
        if (rgba->pitch != static_cast<int>(width * 4)) fail(error, "unexpected row layout");
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // Ownership of the surface passes on here, so it must not be freed below.
    auto texture = Texture::fromSurface(rgba);
    if (!texture) fail(error, "the gtx pixels cannot be converted");
    return texture;
}

Bytes CompressedTexture::encode(uint32_t width, uint32_t height, std::span<const uint8_t> rgba, int level) {
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        return {};
    uLongf bound = compressBound(static_cast<uLong>(rgba.size()));
    Bytes out;
    out.insert(out.end(), MAGIC, MAGIC + 4);
    writeLe(out, VERSION, 2);
    writeLe(out, 0, 2);
    writeLe(out, width, 4);
    writeLe(out, height, 4);
    out.resize(HEADER_SIZE + bound);
    // Goes in as the room available and comes back as the packed length, to which the buffer is
    // then cut.
    uLongf written = bound;
    if (compress2(out.data() + HEADER_SIZE, &written, rgba.data(), static_cast<uLong>(rgba.size()), level) != Z_OK)
        return {};
    out.resize(HEADER_SIZE + written);
    return out;
}

}  // namespace zentrove::platform::display
