#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace zentrove {

// Reading loosely typed values: table cells, server replies and parameter
// objects send a figure as 12 one time and as "12" the next. Every reader of
// such a value goes through here, so one value reads the same on every screen.
class LooseValue {
public:
    // A finite number, or a text that is one whole decimal number ("12", "-0.5",
    // "1e3", blanks around allowed). None for a partial number ("12abc"), the
    // empty text, hex, "inf"/"nan", booleans, null, arrays and objects.
    static std::optional<double> number(const Json& v);
    static double numberOr(const Json& v, double fallback) { return number(v).value_or(fallback); }
    // number() cut toward zero and held to int's range; fallback when no number.
    static int whole(const Json& v, int fallback = 0);
    // The same rule for 64 bits; a whole JSON number keeps all its digits.
    static std::optional<int64_t> whole64(const Json& v);
    // A double cut toward zero and held to int's range; NaN gives 0.
    static int wholeOf(double v);
    // A text as it is; a number in the shortest form that reads back the same
    // (2 -> "2", 2.7 -> "2.7"); true/false by name; null the empty text; arrays
    // and objects as compact JSON.
    static std::string text(const Json& v);
    // True for true, a number other than 0 (or a text spelling one) and the text "true";
    // false for everything else ("", "0", "false", "abc", null, arrays, objects).
    static bool flag(const Json& v);
    // The object's member, or null when the value is no object or lacks it.
    static const Json& field(const Json& object, std::string_view key);
    // The member itself, or nullptr: for readers that tell an absent member from a null one.
    static const Json* find(const Json& object, std::string_view key);
};

}  // namespace zentrove
