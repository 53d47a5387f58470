/*
 * Encrypts and decrypts whole buffers with AES-CBC through OpenSSL's EVP interface. encrypt()
 * zero-pads its input and decrypt() checks its length, so both hand whole blocks to run(), which
 * checks key and IV and does the cipher work. Errors come back as the string alternative of the
 * result.
 */
#include "platform/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <memory>

namespace zentrove::platform {

namespace {
// Null for any other length, which run() turns into an error text.
const EVP_CIPHER* cipherFor(size_t keyLength) {
    switch (keyLength) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

AesCbc::Result run(bool encrypt, const AesCbc::Bytes& in, const AesCbc::Bytes& key, const AesCbc::Bytes& iv) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    // OpenSSL gets bare pointers to key and IV without lengths, so both sizes must be checked
    // before the set-up reads them.
    if (!cipher) return std::string("AES key must be 16, 24 or 32 bytes, not ") + std::to_string(key.size());
    if (iv.size() != AesCbc::BLOCK) return std::string("AES IV must be 16 bytes, not ") + std::to_string(iv.size());
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::string("cannot make a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::string("cipher set-up failed");
    // The padding is ours (zero bytes), never the library's.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    AesCbc::Bytes out(in.size() + AesCbc::BLOCK);
    int n1 = 0;
    int n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        return std::string("cipher update failed");
    // With padding off this fails if a partial block is left over, which is why the callers pass
    // whole blocks only.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) return std::string("cipher final failed");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}
}  // namespace

AesCbc::Result AesCbc::encrypt(const Bytes& plain, const Bytes& key, const Bytes& iv) {
    Bytes padded = plain;
    // Rounds up to whole blocks: 20 bytes become (20 / 16 + 1) * 16 = 32, and 16 stay 16. Empty
    // input becomes one block of zeros.
    if (padded.empty() || padded.size() % BLOCK != 0) padded.resize((padded.size() / BLOCK + 1) * BLOCK, 0);
    return run(true, padded, key, iv);
}

AesCbc::Result AesCbc::decrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv) {
    if (cipher.empty()) return std::string("cipher text is empty");
    if (cipher.size() % BLOCK != 0)
        return std::string("cipher text of ") + std::to_string(cipher.size()) + " bytes is no whole number of blocks";
    return run(false, cipher, key, iv);
}

}  // namespace zentrove::platform
