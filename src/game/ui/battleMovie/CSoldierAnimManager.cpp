/*
 * Loads the soldieranim table on first use and indexes it by soldier id, keeping two fallback rows
 * aside: the first row and the first one with a hero set. Lookups go through rows(), which fills
 * the single static store once; reset empties it, so the next lookup reads again.
 */
#include "game/ui/battleMovie/CSoldierAnimManager.h"

#include <map>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"

namespace zentrove {

namespace {

struct Rows {
    bool read = false;
    std::map<std::string, platform::Json> byId;
    platform::Json first = platform::Json::object();
    platform::Json firstHero = platform::Json::object();
};

Rows& storage() {
    static Rows r;
    return r;
}

Rows& rows() {
    Rows& r = storage();
    if (r.read) return r;
    // Set before loading, so a missing table is reported once and not tried again until reset.
    r.read = true;
    auto table = JsonManager::o().getJson("soldieranim", false);
    if (!table || !table->is_array() || table->empty()) {
        CToolLog::o().error("CSoldierAnimManager: the table \"soldieranim\" is not loaded");
        return r;
    }
    bool haveFirst = false, haveHero = false;
    for (const auto& row : *table) {
        if (!row.is_object()) continue;
        if (!haveFirst) r.first = row, haveFirst = true;
        if (!haveHero && !LooseValue::text(LooseValue::field(row, "heroanimset")).empty())
            r.firstHero = row, haveHero = true;
        const std::string id = LooseValue::text(row.value("soldierid", platform::Json(nullptr)));
        // emplace keeps the row already there, so of two rows with the same id the earlier one
        // wins.
        r.byId.emplace(id, row);
    }
    return r;
}

}  // namespace

// The reference points into the store and is no longer valid after reset.
const platform::Json& CSoldierAnimManager::getSoldierAnimByID(const std::string& id) {
    const Rows& r = rows();
    const auto it = r.byId.find(id);
    return it == r.byId.end() ? r.first : it->second;
}

const platform::Json& CSoldierAnimManager::getDefaultHeroAnim() { return rows().firstHero; }

std::string CSoldierAnimManager::heroAnimSet(const std::string& heroId, bool* isDefault) {
    // The lookup's fallback is a soldier row, which names no hero: the first hero of the table plays instead.
    std::string set = LooseValue::text(LooseValue::field(getSoldierAnimByID(heroId), "heroanimset"));
    // Still empty in the end if no row names a hero set; isDefault is true then as well.
    const bool fallBack = set.empty();
    if (fallBack) set = LooseValue::text(LooseValue::field(getDefaultHeroAnim(), "heroanimset"));
    if (isDefault) *isDefault = fallBack;
    return set;
}

void CSoldierAnimManager::reset() { storage() = Rows{}; }

}  // namespace zentrove
