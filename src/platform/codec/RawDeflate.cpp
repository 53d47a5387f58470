#include "platform/codec/RawDeflate.h"

#include <zlib.h>

#include <cstring>

namespace zentrove::platform {

std::optional<std::vector<uint8_t>> RawDeflate::inflate(std::span<const uint8_t> input, std::string* error,
                                                        size_t maxOutput) {
    auto fail = [&](const char* why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = why;
        return std::nullopt;
    };
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return fail("inflate init failed");
    std::vector<uint8_t> out;
    out.resize(input.size() * 4 + 64 < maxOutput ? input.size() * 4 + 64 : maxOutput);
    zs.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    int rc = Z_OK;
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
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            inflateEnd(&zs);
            return fail("truncated deflate stream");
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            inflateEnd(&zs);
            return fail(zs.msg ? zs.msg : "corrupt deflate stream");
        }
    }
    bool trailing = zs.avail_in != 0;
    out.resize(zs.total_out);
    inflateEnd(&zs);
    if (trailing) return fail("bytes after the end of the deflate stream");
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
