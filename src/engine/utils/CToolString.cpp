/*
 * Gives values their text form, fills named placeholders and strips white space line by line.
 * replaceStringByKey turns each parameter into text through toText, which handles null itself and
 * leaves the rest to LooseValue. The functions keep no state and return new strings.
 */
#include "engine/utils/CToolString.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/utils/LooseValue.h"
#include "platform/text/Utf8.h"

namespace zentrove {

std::string CToolString::numberToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero as well, which would otherwise come out with a sign.
    if (value == 0) return "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Plain notation covers 1e-6 up to but not including 1e21, so it has at most 21 digits before
    // the point and fits the buffer easily.
    const auto format =
        magnitude >= 1e21 || magnitude < 1e-6 ? std::chars_format::scientific : std::chars_format::fixed;
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (format != std::chars_format::scientific) return std::string(buffer, res.ptr);
    // "1e+21" and "1.5e-7", as the runtime writes them: a sign, no leading zeros in the exponent.
    std::string out;
    const char* p = buffer;
    while (p < res.ptr && *p != 'e') out.push_back(*p++);
    if (p == res.ptr) return out;
    out.push_back(*p++);
    // The sign is written here and skipped in the source, then leading zeros are dropped while
    // another digit follows: "1.5e-07" becomes "1.5e-7".
    out.push_back(p < res.ptr && *p == '-' ? '-' : '+');
    if (p < res.ptr && (*p == '-' || *p == '+')) ++p;
    while (p + 1 < res.ptr && *p == '0') ++p;
    while (p < res.ptr) out.push_back(*p++);
    return out;
}

std::string CToolString::toText(const Json& value) {
    // Placeholders show a null value by name; every other value reads as anywhere else.
    return value.is_null() ? "null" : LooseValue::text(value);
}

std::string CToolString::replaceStringByKey(const std::string& source, const Json& params) {
    if (!params.is_object()) return source;
    std::string text = source;
    // A later parameter does see what an earlier one inserted: with a = "{b}" and b = "1", "{a}"
    // ends as "1".
    for (const auto& [name, value] : params.items()) {
        std::string placeholder = "{";
        placeholder.append(name);
        placeholder.append("}");
        const std::string replacement = toText(value);
        std::string out;
        size_t from = 0;
        for (;;) {
            size_t at = text.find(placeholder, from);
            if (at == std::string::npos) break;
            out.append(text, from, at - from);
            // The replacement goes to out while the search stays in text, so a value that holds
            // its own placeholder cannot loop.
            out.append(replacement);
            from = at + placeholder.size();
        }
        // A hit moves from past at least the two braces, so 0 means the name did not occur and
        // text can stay as it is.
        if (from == 0) continue;
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string CToolString::trim(const std::string& s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        // Blank lines inside the text survive: " a \n\n b " gives "a\n\nb". A text of white space
        // only gives an empty string.
        size_t nl = s.find('\n', from);
        std::string line = s.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        size_t b = 0;
        while (b < line.size() && space(line[b])) ++b;
        size_t e = line.size();
        while (e > b && space(line[e - 1])) --e;
        lines.push_back(line.substr(b, e - b));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    // Blank lines at either end are white space at the start or end of the text.
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    size_t last = lines.size();
    while (last > first && lines[last - 1].empty()) --last;
    std::string out;
    for (size_t i = first; i < last; ++i) {
        if (i > first) out.push_back('\n');
        out.append(lines[i]);
    }
    return out;
}

}  // namespace zentrove
