#include "game/ui/battle/BattleChat.h"

#include <cmath>
#include <cstdint>

#include "engine/utils/CWordFilter.h"
#include "engine/utils/LooseValue.h"

namespace zentrove::BattleChat {

namespace {

bool isControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::optional<int> phraseId(const Json& value) {
    // Read as a number first, so a huge id is out of range rather than wrapped into it.
    const auto n = LooseValue::number(value);
    if (!n || *n != std::floor(*n) || *n < 1 || *n > PHRASE_COUNT) return std::nullopt;
    return static_cast<int>(*n);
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
