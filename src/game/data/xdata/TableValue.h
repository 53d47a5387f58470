#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zentrove {

// Table cells are texts in most tables and may be numbers or booleans in a
// few; readers convert here so that numbers are never compared as text.
class TableValue {
public:
    // A number, or a text that reads wholly as one (blanks around allowed); none otherwise.
    static std::optional<double> number(const nlohmann::json& value);
    // The integer written by the leading digits of a text (an optional sign,
    // leading zeros allowed, as "07"); none when it starts with no digit.
    static std::optional<long long> leadingInt(const std::string& text);
    // A text as it is, a number or boolean written out; the empty text for anything else.
    static std::string text(const nlohmann::json& value);
    // Equal as the server's loose comparison has it: "3" equals 3.
    static bool looseEqual(const nlohmann::json& a, const nlohmann::json& b);
};

}  // namespace zentrove
