#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace zentrove::platform {

bool SecureRandom::fill(void* out, size_t size) {
    if (size == 0) return true;
    if (size > static_cast<size_t>(INT_MAX)) return false;
    return RAND_bytes(static_cast<unsigned char*>(out), static_cast<int>(size)) == 1;
}

std::optional<std::string> SecureRandom::digits(size_t count) {
    std::string out;
    out.reserve(count);
    while (out.size() < count) {
        unsigned char b[32];
        if (!fill(b, sizeof b)) return std::nullopt;
        // Bytes of 250 and above are dropped, so every digit is as likely as the others.
        for (unsigned char c : b)
            if (c < 250 && out.size() < count) out.push_back(static_cast<char>('0' + c % 10));
    }
    return out;
}

}  // namespace zentrove::platform
