/*
 * Passes the table code's calls on to LooseValue and adds one rule of its own, the comparison of
 * two cells.
 */
#include "game/data/TableValue.h"

#include "engine/utils/LooseValue.h"

namespace zentrove {

std::optional<double> TableValue::number(const Json& cell) { return LooseValue::number(cell); }

int TableValue::wholeInt(double v) { return LooseValue::wholeOf(v); }

std::string TableValue::text(const Json& cell) { return LooseValue::text(cell); }

bool TableValue::same(const Json& a, const Json& b) {
    const auto na = number(a);
    const auto nb = number(b);
    if (na && nb) return *na == *nb;
    // Null equals nothing, not even null; without this line it would match an empty text, since
    // text() gives "" for both.
    if (a.is_null() || b.is_null()) return false;
    return text(a) == text(b);
}

bool TableValue::flag(const Json& cell) { return LooseValue::flag(cell); }

const Json& TableValue::cell(const Json& row, const char* key) { return LooseValue::field(row, key); }

}  // namespace zentrove
