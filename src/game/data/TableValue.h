#pragma once
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Table cells are texts ("12"), some tables also hold numbers and booleans;
// readers compare and compute on their numeric value, never on the text.
// The table code's names for the rules of LooseValue (engine/utils/LooseValue.h).
class TableValue {
public:
    // The number a cell holds or spells ("12", " 0.5", 3); none for anything else.
    static std::optional<double> number(const Json& cell);
    static double numberOr(const Json& cell, double fallback) { return number(cell).value_or(fallback); }
    // A number cut to a whole one within int's range (a huge table value never overflows).
    static int wholeInt(double v);
    // A cell as text: texts as they are, numbers in their shortest form, null as "".
    static std::string text(const Json& cell);
    // Two cells equal as numbers when both are numeric, else as texts.
    static bool same(const Json& a, const Json& b);
    // A flag cell: true, a non-zero number or a text spelling one, "true".
    static bool flag(const Json& cell);
    // The row's cell, or null when the row is not an object or lacks it.
    static const Json& cell(const Json& row, const char* key);
};

}  // namespace zentrove
