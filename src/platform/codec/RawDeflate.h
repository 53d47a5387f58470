#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zentrove::platform {

// Raw deflate streams (no zlib or gzip header), as servers and resource
// archives use them.
class RawDeflate {
public:
    // Inflates a complete stream. Gives nothing and an error text when the
    // data is corrupt, truncated, followed by trailing bytes, or would grow
    // beyond maxOutput bytes.
    static std::optional<std::vector<uint8_t>> inflate(std::span<const uint8_t> input, std::string* error = nullptr,
                                                       size_t maxOutput = 64u * 1024u * 1024u);
    // The same into a buffer kept by the caller, whose capacity is used again
    // (its contents are undefined after a failure).
    static bool inflateInto(std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* error = nullptr,
                            size_t maxOutput = 64u * 1024u * 1024u);
    // Deflates the bytes at the given zlib level (0 to 9, -1 default).
    static std::vector<uint8_t> deflate(std::span<const uint8_t> input, int level = -1);
};

}  // namespace zentrove::platform
