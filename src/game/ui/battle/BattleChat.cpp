#include "game/ui/battle/BattleChat.h"

#include <cmath>
#include <cstdint>

#include "engine/utils/CWordFilter.h"

namespace zentrove::BattleChat {

namespace {

bool isControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::optional<int> phraseId(const Json& value) {
    long long id = 0;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // Read wide, so a huge value is out of range and not wrapped into it.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > PHRASE_COUNT) return std::nullopt;
        id = value.is_number_unsigned() ? static_cast<long long>(value.get<unsigned long long>())
                                        : value.get<long long>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < 1 || d > PHRASE_COUNT) return std::nullopt;
        id = static_cast<long long>(d);
    } else if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.empty() || s.size() > 2) return std::nullopt;
        for (char c : s)
            if (c < '0' || c > '9') return std::nullopt;
        id = std::stoll(s);
    } else {
        return std::nullopt;
    }
    if (id < 1 || id > PHRASE_COUNT) return std::nullopt;
    return static_cast<int>(id);
}

std::string bubbleText(const std::string& text) {
    std::wstring chars = CWordFilter::decodeUtf8(text);
    for (auto& c : chars)
        if (isControl(static_cast<uint32_t>(c))) c = L' ';
    if (chars.size() > TEXT_MAX_CHARS) {
        chars.resize(TEXT_MAX_CHARS - 1);
        chars.push_back(L'\u2026');
    }
    return CWordFilter::encodeUtf8(chars);
}

std::string voiceName(int gender, int phrase) {
    return std::string(gender == 0 ? "chat_nan_" : "chat_nv_").append(std::to_string(phrase));
}

}  // namespace zentrove::BattleChat
