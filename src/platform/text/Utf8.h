#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zentrove::platform {

// The code point of the UTF-8 sequence at p[i], advancing i past it. A
// malformed or overlong sequence, a surrogate or a value above U+10FFFF gives
// none and advances one byte, so callers can put U+FFFD in its place.
inline std::optional<uint32_t> nextUtf8(const uint8_t* p, size_t n, size_t& i) {
    const uint8_t c = p[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    const size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; ok && k < len; ++k) {
        ok = (p[i + k] & 0xC0) == 0x80;
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok) ok = cp >= minimum[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!ok) {
        ++i;
        return std::nullopt;
    }
    i += len;
    return cp;
}

// The length of a UTF-8 text in UTF-16 units, as the phone runtime counts
// text (a character beyond U+FFFF counts two; a malformed byte one).
inline size_t utf16Length(const std::string& text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto cp = nextUtf8(p, text.size(), i);
        units += cp && *cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

// The longest start of the text, in whole characters, of at most maxUnits UTF-16 units.
inline std::string utf16Prefix(const std::string& text, size_t maxUnits) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t next = i;
        const auto cp = nextUtf8(p, text.size(), next);
        const size_t u = cp && *cp >= 0x10000 ? 2 : 1;
        if (units + u > maxUnits) break;
        units += u;
        i = next;
    }
    return text.substr(0, i);
}

}  // namespace zentrove::platform
