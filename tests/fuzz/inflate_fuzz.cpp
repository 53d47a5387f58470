// Raw deflate streams of any shape; a small output cap keeps bombs cheap.
#include <cstddef>
#include <cstdint>

#include "platform/codec/RawDeflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto out = zentrove::platform::RawDeflate::inflate(std::span<const uint8_t>(data, size), &why, 1u << 20);
    if (out) {
        // What inflates must deflate and inflate back to the same bytes.
        auto again =
            zentrove::platform::RawDeflate::inflate(zentrove::platform::RawDeflate::deflate(*out), nullptr, 1u << 21);
        if (!again || *again != *out) __builtin_trap();
    }
    return 0;
}
