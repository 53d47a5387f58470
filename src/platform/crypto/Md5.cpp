/*
 * Computes MD5 digests with OpenSSL, either of one buffer in a single call or of parts fed to a
 * Stream, whose running state lives in a context it owns.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/crypto/Hex.h"

namespace zentrove::platform {

std::vector<uint8_t> Md5::digest(const void* data, size_t size) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    // A failure gives an empty vector, so hex() then gives an empty string.
    if (EVP_Digest(data, size, out.data(), &n, EVP_md5(), nullptr) != 1) return {};
    out.resize(n);
    return out;
}

std::string Md5::hex(const void* data, size_t size) { return Hex::fromArray(digest(data, size)); }

struct Md5::Stream::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5::Stream::Stream() : _context(std::make_unique<Context>()) { EVP_DigestInit_ex(_context->ctx, EVP_md5(), nullptr); }

// Defined here, where Context is a complete type, because unique_ptr needs that to delete it.
Md5::Stream::~Stream() = default;

void Md5::Stream::update(const void* data, size_t size) { EVP_DigestUpdate(_context->ctx, data, size); }

std::string Md5::Stream::hex() const {
    // Finished on a copy, so more parts may follow.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    // Finalising ends a context's use for updates, so only the copy is finalised, and only if
    // copying succeeded.
    const bool ok = EVP_MD_CTX_copy_ex(copy, _context->ctx) == 1 && EVP_DigestFinal_ex(copy, out.data(), &n) == 1;
    EVP_MD_CTX_free(copy);
    if (!ok) return {};
    out.resize(n);
    return Hex::fromArray(out);
}

}  // namespace zentrove::platform
