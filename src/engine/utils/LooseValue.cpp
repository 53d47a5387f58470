/*
 * Turns JSON values of mixed kinds into numbers, whole numbers, texts and flags. Strings take one
 * path: core() strips blanks and a plus sign, decimal() rejects foreign characters, and parse()
 * accepts the text only when from_chars consumes all of it. whole() and flag() build on number(),
 * while whole64() tries integer routes first, because a double holds only 53 bits exactly.
 */
#include "engine/utils/LooseValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/utils/CToolString.h"

namespace zentrove {

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result points into the caller's characters and must not outlive them.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The text without blanks around it and without one leading '+', which from_chars does not take.
std::string_view core(std::string_view s) {
    s = trimmed(s);
    // "+5" becomes "5", but "+-5" keeps its plus and fails later instead of reading as -5. A lone
    // "+" stays too and fails for want of a digit.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Only digits, signs, a point and an exponent: from_chars would also take "inf" and "nan".
bool decimal(std::string_view s) {
    // The order of the characters is not checked here: "1-2" passes, and parse() then rejects it
    // because from_chars stops after the 1.
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    return digit;
}

std::optional<double> parse(std::string_view s) {
    s = core(s);
    if (!decimal(s)) return std::nullopt;
    double out = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// Casting a double outside the target's range is undefined, so both edges are handled before the
// cast. NaN must not come in; number() has already ruled it out.
int64_t whole64Of(double v) {
    // 2^63 is exact as a double; anything at or past it is held to the edge.
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::trunc(v));
}
}  // namespace

std::optional<double> LooseValue::number(const Json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.is_string()) return parse(v.get_ref<const std::string&>());
    return std::nullopt;
}

int LooseValue::wholeOf(double v) {
    // NaN compares false with both bounds below and would otherwise reach the cast.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}

int LooseValue::whole(const Json& v, int fallback) {
    const auto n = number(v);
    return n ? wholeOf(*n) : fallback;
}

std::optional<int64_t> LooseValue::whole64(const Json& v) {
    // is_number_integer() is true for unsigned values as well, and one above int64's maximum would
    // turn negative here, so those are held to the edge separately.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(u);
    }
    if (v.is_string()) {
        // A whole text keeps its digits; others go the way of number().
        const std::string_view s = core(v.get_ref<const std::string&>());
        int64_t out = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // "9007199254740993" is returned exactly, where a double would give ...992. "12.0" stops
        // at the point and gets 12 through number(); a text too long for 64 bits also falls
        // through and is held to the edge.
        if (ec == std::errc() && ptr == s.data() + s.size()) return out;
    }
    const auto n = number(v);
    if (!n) return std::nullopt;
    return whole64Of(*n);
}

std::string LooseValue::text(const Json& v) {
    switch (v.type()) {
        case Json::value_t::string: return v.get<std::string>();
        case Json::value_t::number_integer: return std::to_string(v.get<int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(v.get<uint64_t>());
        case Json::value_t::number_float: return CToolString::numberToText(v.get<double>());
        case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Json::value_t::null: return "";
        // The replace handler keeps dump() from throwing on bytes that are not valid UTF-8.
        default: return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

bool LooseValue::flag(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string() && trimmed(v.get_ref<const std::string&>()) == "true") return true;
    const auto n = number(v);
    return n && *n != 0;
}

const Json* LooseValue::find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& LooseValue::field(const Json& object, std::string_view key) {
    // The null is static so that the returned reference stays valid; a reference to a found member
    // lasts only as long as the object it came from.
    static const Json none;
    const Json* member = find(object, key);
    return member ? *member : none;
}

}  // namespace zentrove
