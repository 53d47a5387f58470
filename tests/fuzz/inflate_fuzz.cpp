// Raw deflate streams of any shape; a small output cap keeps bombs cheap.
// The inflate (a reused buffer, grown as it fills) must agree with zlib's one-call inflate.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/codec/RawDeflate.h"

namespace {

constexpr size_t kCap = 1u << 20;

// zlib alone, as the reference: the whole stream, nothing after it, at most kCap bytes.
std::optional<std::vector<uint8_t>> zlibInflate(const uint8_t* data, size_t size) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) __builtin_trap();
    // Grown as it fills, so that small streams stay cheap to check.
    std::vector<uint8_t> out(std::min<size_t>(size * 4 + 256, kCap + 1));
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    int rc;
    while (true) {
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK || zs.avail_out != 0 || out.size() > kCap) break;
        out.resize(std::min<size_t>(out.size() * 2, kCap + 1));
    }
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0 && zs.total_out <= kCap;
    out.resize(zs.total_out);
    inflateEnd(&zs);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto out = zentrove::platform::RawDeflate::inflate(std::span<const uint8_t>(data, size), &why, kCap);
    const auto reference = zlibInflate(data, size);
    if (out.has_value() != reference.has_value()) __builtin_trap();
    if (out) {
        if (*out != *reference) __builtin_trap();
        // What inflates must deflate and inflate back to the same bytes.
        auto again =
            zentrove::platform::RawDeflate::inflate(zentrove::platform::RawDeflate::deflate(*out), nullptr, 1u << 21);
        if (!again || *again != *out) __builtin_trap();
    }
    return 0;
}
