/*
 * Turns loosely typed JSON reward entries into records and reads each value either as display text
 * or as a 32-bit id.
 */
#include "game/ui/common/RewardItem.h"

#include <charconv>
#include <cmath>

namespace zentrove {

std::string RewardItem::valueText() const {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole float is shown without decimals, so 100.0 becomes "100" and 1.5 stays "1.5".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return std::to_string(static_cast<int64_t>(d));
        return value.dump();
    }
    if (value.is_null()) return "";
    return value.dump();
}

std::optional<uint32_t> RewardItem::idValue() const {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= UINT32_MAX) return static_cast<uint32_t>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= 0 && v <= UINT32_MAX) return static_cast<uint32_t>(v);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is checked before the cast, because converting a double outside it is
        // undefined. A fraction is cut off, so 12.7 gives 12.
        if (std::isfinite(d) && d >= 0 && d <= UINT32_MAX) return static_cast<uint32_t>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be digits that fit 32 bits: "12" gives 12, while "12a", "-3" and
        // "4294967296" give none.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    return std::nullopt;
}

std::vector<RewardItem> RewardItem::fromJson(const Json& list) {
    std::vector<RewardItem> out;
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        if (!e.is_object()) continue;
        auto n = e.find("name");
        if (n == e.end() || !n->is_string()) continue;
        auto v = e.find("value");
        // An entry without a value is kept with a null one, which valueText shows as empty and
        // idValue reads as none. Order and duplicates stay as in the list.
        out.push_back({n->get<std::string>(), v == e.end() ? Json() : *v});
    }
    return out;
}

}  // namespace zentrove
