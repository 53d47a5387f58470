// Raw deflate streams of any shape; a small output cap keeps bombs cheap.
// The fast whole-buffer inflate must agree with zlib's streaming one.
#include <zlib.h>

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
    std::vector<uint8_t> out(kCap + 1);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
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
    if (out.has_value() != zlibInflate(data, size).has_value()) __builtin_trap();
    if (out) {
        if (*out != *zlibInflate(data, size)) __builtin_trap();
        // What inflates must deflate and inflate back to the same bytes.
        auto again =
            zentrove::platform::RawDeflate::inflate(zentrove::platform::RawDeflate::deflate(*out), nullptr, 1u << 21);
        if (!again || *again != *out) __builtin_trap();
    }
    return 0;
}
