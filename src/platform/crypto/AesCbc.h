#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zentrove::platform {

// AES in CBC mode with null padding: the last block is filled with zero
// bytes, and decryption leaves them in place (the reader of the plain text
// knows where its data ends). The key length picks the AES size.
class AesCbc {
public:
    static constexpr size_t BLOCK = 16;
    using Bytes = std::vector<uint8_t>;
    // The bytes, or the reason it failed.
    using Result = std::variant<Bytes, std::string>;

    // key: 16, 24 or 32 bytes; iv: 16 bytes.
    static Result encrypt(const Bytes& plain, const Bytes& key, const Bytes& iv);
    // Fails on an empty cipher text or one whose length is no whole number of blocks.
    static Result decrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv);
};

}  // namespace zentrove::platform
