#include "platform/codec/RawDeflate.h"

#include <zlib.h>

#include <cstring>

namespace zentrove::platform {

namespace {

// Server bodies shrink about six times; a first guess that holds them spares regrowing.
size_t firstGuess(size_t inputSize, size_t maxOutput) {
    const size_t guess = inputSize * 8 + 256;
    return guess < maxOutput ? guess : maxOutput;
}

}  // namespace

// zlib, not a faster whole-buffer inflater: those accept some streams zlib
// refuses (reserved length codes), and a corrupt body must stay an error.
bool RawDeflate::inflateInto(std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* error,
                             size_t maxOutput) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return fail("inflate init failed");
    // A reused buffer's whole capacity is room too.
    size_t room = firstGuess(input.size(), maxOutput);
    if (out.capacity() > room) room = out.capacity() < maxOutput ? out.capacity() : maxOutput;
    out.resize(room);
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    while (true) {
        if (zs.total_out == out.size()) {
            if (out.size() >= maxOutput) {
                inflateEnd(&zs);
                return fail("inflated data too large");
            }
            size_t grow = out.size() * 2 + 64;
            out.resize(grow < maxOutput ? grow : maxOutput);
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        const int rc = ::inflate(&zs, Z_FINISH);
        if (rc == Z_STREAM_END) break;
        if ((rc == Z_OK || rc == Z_BUF_ERROR) && zs.avail_out == 0) continue;  // more room, then on
        if (rc == Z_OK || rc == Z_BUF_ERROR) {
            inflateEnd(&zs);
            return fail(zs.avail_in == 0 ? "truncated deflate stream" : "corrupt deflate stream");
        }
        inflateEnd(&zs);
        return fail(zs.msg ? zs.msg : "corrupt deflate stream");
    }
    bool trailing = zs.avail_in != 0;
    out.resize(zs.total_out);
    inflateEnd(&zs);
    if (trailing) return fail("bytes after the end of the deflate stream");
    return true;
}

std::optional<std::vector<uint8_t>> RawDeflate::inflate(std::span<const uint8_t> input, std::string* error,
                                                        size_t maxOutput) {
    std::vector<uint8_t> out;
    if (!inflateInto(input, out, error, maxOutput)) return std::nullopt;
    return out;
}

std::vector<uint8_t> RawDeflate::deflate(std::span<const uint8_t> input, int level) {
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(input.size())));
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    ::deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace zentrove::platform
