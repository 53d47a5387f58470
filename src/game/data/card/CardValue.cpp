/*
 * Turns loosely typed JSON values, where a number may arrive as text, into plain C++ values
 * without failing on odd input. toNumber does the parsing, toInt narrows its result, and intOf
 * adds the key lookup.
 */
#include "game/data/card/CardValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/utils/CToolString.h"

namespace zentrove {

// Spaces around the number are skipped and blank text counts as 0. " 12 " gives 12, but "12a"
// gives NaN because the whole text must be used up; booleans and null give NaN too.
double CardValue::toNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::numeric_limits<double>::quiet_NaN();
    const auto& text = value.get_ref<const std::string&>();
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return 0;
    // from_chars does not accept a leading plus.
    if (text[begin] == '+') ++begin;
    double out = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, out);
    if (ec != std::errc() || ptr != text.data() + end) return std::numeric_limits<double>::quiet_NaN();
    return out;
}

int32_t CardValue::toInt(const Json& value) {
    const double n = toNumber(value);
    if (std::isnan(n)) return 0;
    // Both limits are tested before the cast, which is undefined for values outside the range.
    if (n >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (n <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(n));
}

int32_t CardValue::intOf(const Json& record, const std::string& key) {
    if (!record.is_object()) return 0;
    const auto it = record.find(key);
    return it == record.end() ? 0 : toInt(*it);
}

std::string CardValue::toKey(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return CToolString::toText(value);
}

bool CardValue::toBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) {
        const double n = value.get<double>();
        return n != 0 && !std::isnan(n);
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Text is compared exactly, so "0.0" is true.
        return !s.empty() && s != "0" && s != "false";
    }
    return false;
}

}  // namespace zentrove
