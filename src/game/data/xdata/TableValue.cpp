/*
 * Converts loosely typed table cells, where a number may stand as text, into numbers, integers or
 * text, and compares them. Text that cannot be read gives no value instead of 0, so callers can
 * tell the two apart.
 */
#include "game/data/xdata/TableValue.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace zentrove {

namespace {
std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::optional<double> TableValue::number(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string t = trimmed(value.get<std::string>());
    if (t.empty()) return std::nullopt;
    double out = 0;
    const char* first = t.data();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), out);
    // The whole text must be a finite number: " +1.5 " gives 1.5, but "12abc" and "inf" give none.
    // The plus is skipped above because from_chars refuses it.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// Unlike number(), stops at the first non-digit: "12abc" gives 12 and "-7.9" gives -7, but "abc"
// gives none.
std::optional<long long> TableValue::leadingInt(const std::string& text) {
    const std::string t = trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    long long out = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        // Checked before each further digit, so the multiplication cannot overflow.
        if (out > 100000000000000LL) return std::nullopt;  // far beyond any table value
        out = out * 10 + (t[i] - '0');
    }
    return negative ? -out : out;
}

std::string TableValue::text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) {
        double d = value.get<double>();
        // A whole double is written without a fraction, so 3.0 gives "3" and matches an integer
        // id; the bound keeps the cast in range.
        if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return "";
}

// Two texts compare as text, so "3" and "3.0" differ, yet the number 3 equals both. An unreadable
// text equals no number.
bool TableValue::looseEqual(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_string() && b.is_string()) return a == b;
    if ((a.is_number() || a.is_string()) && (b.is_number() || b.is_string())) {
        auto x = number(a), y = number(b);
        return x && y && *x == *y;
    }
    return a == b;
}

}  // namespace zentrove
