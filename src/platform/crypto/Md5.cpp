#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/crypto/Hex.h"

namespace zentrove::platform {

std::vector<uint8_t> Md5::digest(const void* data, size_t size) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    if (EVP_Digest(data, size, out.data(), &n, EVP_md5(), nullptr) != 1) return {};
    out.resize(n);
    return out;
}

std::string Md5::hex(const void* data, size_t size) { return Hex::fromArray(digest(data, size)); }

}  // namespace zentrove::platform
