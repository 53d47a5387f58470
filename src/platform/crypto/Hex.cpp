/*
 * Converts between hex text and bytes; parsing is lenient and never reports an error, while
 * writing gives two lower-case digits per byte.
 */
#include "platform/crypto/Hex.h"

namespace zentrove::platform {

namespace {
int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::vector<uint8_t> Hex::toArray(std::string_view hex) {
    std::string clean;
    clean.reserve(hex.size() + 1);
    for (char c : hex) {
        if (c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
        clean.push_back(c);
    }
    // Counted after the separators are gone: "a:bc" becomes "abc", then "0abc", giving the bytes
    // 0a and bc. The even length also keeps clean[i + 1] in range below.
    if (clean.size() % 2 == 1) clean.insert(clean.begin(), '0');
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 2);
    for (size_t i = 0; i < clean.size(); i += 2) {
        int hi = digit(clean[i]);
        int lo = digit(clean[i + 1]);
        // The first character decides: "g1" gives 0 although 1 is a digit, while "1g" gives 1.
        if (hi < 0) {
            out.push_back(0);
        } else if (lo < 0) {
            out.push_back(static_cast<uint8_t>(hi));
        } else {
            out.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
    }
    return out;
}

std::string Hex::fromArray(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace zentrove::platform
