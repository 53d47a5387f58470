/*
 * Finds a row of the events table by id, turning both ids into text first so that a number and its
 * text form can match.
 */
#include "game/module/specialEvent/SpecialEvtHelper.h"

#include <optional>
#include <string>

#include "engine/asset/JsonManager.h"

namespace zentrove {

namespace {
// The id as text: numbers in their shortest integer form when they are whole.
std::optional<std::string> idText(const Json& v) {
    // Text is taken as it stands, so "7" matches 7 but "07" does not.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 7.0 becomes "7" and matches an integer 7, while 7.5 keeps its fraction through dump.
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    // Null, booleans, arrays and objects are no ids, so they match no row.
    return std::nullopt;
}
}  // namespace

Json SpecialEvtHelper::getCFGById(const Json& id) {
    auto want = idText(id);
    if (!want) return nullptr;
    auto table = JsonManager::o().getJson(TABLE, false);
    if (!table || !table->is_array()) return nullptr;
    for (const auto& row : *table) {
        if (!row.is_object()) continue;
        auto it = row.find("id");
        if (it == row.end()) continue;
        auto have = idText(*it);
        if (have && *have == *want) return row;
    }
    return nullptr;
}

}  // namespace zentrove
