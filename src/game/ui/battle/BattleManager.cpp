/*
 * Looks up the sound of a skill animation in a table that is loaded on the first request. Row ids
 * and requested ids pass through the same conversion to text, so the number 12 and the text "12"
 * meet at one map key. The table lives in a function-local static, which reset() swaps for an
 * unread one.
 */
#include "game/ui/battle/BattleManager.h"

#include <map>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

namespace {
struct SoundTable {
    bool read = false;
    std::map<std::string, std::string> byId;
};
SoundTable& table() {
    static SoundTable t;
    return t;
}

// Ids come as numbers or numeric texts; both index the same row.
std::optional<std::string> idText(const Json& id) {
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    if (id.is_number_float()) {
        double d = id.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) return std::nullopt;
        return std::to_string(static_cast<long long>(d));
    }
    if (id.is_string()) {
        const auto& s = id.get_ref<const std::string&>();
        try {
            size_t used = 0;
            // "007" is used up whole and becomes "7"; "12a" stops after two characters and, like a
            // text that makes stoll throw, is kept as it stands.
            long long n = std::stoll(s, &used);
            if (used == s.size()) return std::to_string(n);
        } catch (const std::exception&) {
        }
        return s;
    }
    return std::nullopt;
}

void readTable(SoundTable& t) {
    // Set before loading, so a missing table is warned about once and not asked for again at each
    // call.
    t.read = true;
    auto json = JsonManager::o().getJson("skillanim", false);
    if (!json || !json->is_array()) {
        CToolLog::o().warn("skillanim: the table is not there; skills play without sound");
        return;
    }
    for (const auto& row : *json) {
        if (!row.is_object() || !row.contains("animid") || !row.contains("sound")) continue;
        auto key = idText(row["animid"]);
        if (!key || !row["sound"].is_string()) continue;
        // emplace leaves an existing key alone: of two rows with the same id, the first wins.
        t.byId.emplace(*key, row["sound"].get<std::string>());
    }
}
}  // namespace

std::optional<std::string> BattleManager::getSkillSoundName(const Json& id) {
    auto& t = table();
    if (!t.read) readTable(t);
    auto key = idText(id);
    if (!key) return std::nullopt;
    auto it = t.byId.find(*key);
    if (it == t.byId.end()) return std::nullopt;
    return it->second;
}

void BattleManager::reset() { table() = SoundTable{}; }

}  // namespace zentrove
