#include "game/data/TableValue.h"

#include <cmath>
#include <cstdlib>

namespace zentrove {

std::optional<double> TableValue::number(const Json& cell) {
    if (cell.is_number()) return cell.get<double>();
    if (!cell.is_string()) return std::nullopt;
    const std::string& s = cell.get_ref<const std::string&>();
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || (end && *end) || !std::isfinite(v)) return std::nullopt;
    return v;
}

int TableValue::wholeInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::trunc(v));
}

std::string TableValue::text(const Json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    if (cell.is_number_float()) {
        const double v = cell.get<double>();
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
    }
    if (cell.is_null()) return "";
    return cell.dump();
}

bool TableValue::same(const Json& a, const Json& b) {
    const auto na = number(a);
    const auto nb = number(b);
    if (na && nb) return *na == *nb;
    if (a.is_null() || b.is_null()) return false;
    return text(a) == text(b);
}

bool TableValue::flag(const Json& cell) {
    if (cell.is_boolean()) return cell.get<bool>();
    if (cell.is_string() && cell.get_ref<const std::string&>() == "true") return true;
    const auto n = number(cell);
    return n && *n != 0;
}

const Json& TableValue::cell(const Json& row, const char* key) {
    static const Json none;
    if (!row.is_object()) return none;
    auto it = row.find(key);
    return it == row.end() ? none : *it;
}

}  // namespace zentrove
