#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Bytes.h"

namespace zentrove::platform::display {

class Texture;

// The "gtx" texture files of the per-platform folders. The format is ours:
//
//   offset  size  field
//   0       4     magic "ZGTX"
//   4       2     version, little-endian, 1
//   6       2     flags, little-endian, 0 (none defined)
//   8       4     width in pixels, little-endian, 1 to 4096
//   12      4     height in pixels, little-endian, 1 to 4096
//   16      ...   a zlib stream (RFC 1950) of width x height RGBA8 pixels,
//                 rows top to bottom, not premultiplied
//
// Nothing may follow the zlib stream.
class CompressedTexture {
public:
    static constexpr uint16_t VERSION = 1;
    static constexpr uint32_t MAX_SIDE = 4096;
    static constexpr size_t HEADER_SIZE = 16;

    // None, with the reason in error, when the bytes are not such a file.
    static std::shared_ptr<Texture> decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // The file for the pixels (width x height x 4 bytes RGBA8); empty when the sizes do not fit.
    static Bytes encode(uint32_t width, uint32_t height, std::span<const uint8_t> rgba, int level = 9);
};

}  // namespace zentrove::platform::display
