/*
 * Serves rows of the achievement table, each copied with fresh progress fields.
 * GetAllAchievement() fills one shared map on first use, and the lookups by id read from it.
 * GetAchievementInfoByType() and the total go back to the table on each call, so changes made
 * through the shared map do not show there.
 */
#include "game/data/achievement/AchDataManager.h"

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/board/BreakFruitManager.h"

namespace zentrove {

// Numeric ids come first, by value, then all other texts. Equal numbers fall back to text order,
// so "7" and "07" stay two keys and the order remains strict, as std::map requires.
bool AchDataManager::IdLess::operator()(const std::string& a, const std::string& b) const {
    const auto na = TableValue::number(Json(a));
    const auto nb = TableValue::number(Json(b));
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a < b;
}

namespace {
Json rows() {
    auto table = JsonManager::o().getJson("achievement", false);
    if (!table || !table->is_array()) {
        CToolLog::o().warn("[AchDataManager] no table achievement");
        return Json::array();
    }
    return *table;
}
}  // namespace

void AchDataManager::reset() {
    _all.clear();
    _built = false;
}

bool AchDataManager::offered(const std::string& id) {
    // The shared map keeps the answer from the moment it was built; the lists by type ask again on
    // each call.
    return BreakFruitManager::isValid || (id != "124" && id != "164");
}

Json AchDataManager::marked(const Json& row) {
    Json copy = row;
    copy["isDone"] = false;
    copy["dispatched"] = 0;
    return copy;
}

AchDataManager::AchMap& AchDataManager::GetAllAchievement() {
    if (!_built) {
        for (const auto& row : rows()) {
            const std::string id = TableValue::text(TableValue::cell(row, "achievementid"));
            // When an id occurs twice, the later row replaces the earlier one.
            if (!id.empty() && offered(id)) _all[id] = marked(row);
        }
        // Set even when the table was missing, so an empty map also stays until reset().
        _built = true;
    }
    return _all;
}

Json AchDataManager::GetAchievementInfoById(const Json& id) {
    auto& all = GetAllAchievement();
    auto it = all.find(TableValue::text(id));
    if (it == all.end()) {
        CToolLog::o().warn("[AchDataManager] no achievement " + TableValue::text(id));
        return nullptr;
    }
    return it->second;
}

Json AchDataManager::GetAchievementTypeById(const Json& id) {
    const Json row = GetAchievementInfoById(id);
    return row.is_null() ? Json(nullptr) : TableValue::cell(row, "type");
}

std::vector<AchDataManager::AchMap> AchDataManager::GetAchievementInfoByType() {
    std::vector<AchMap> out(4);
    for (const auto& row : rows()) {
        const std::string id = TableValue::text(TableValue::cell(row, "achievementid"));
        if (id.empty() || !offered(id)) continue;
        const std::string type = TableValue::text(TableValue::cell(row, "type"));
        for (size_t i = 0; i < 4; ++i) {
            // A type of 2 or "2" lands in out[2]; a type such as "4" lands in no map.
            if (type == std::to_string(i)) out[i][id] = marked(row);
        }
    }
    return out;
}

size_t AchDataManager::GetAchievementTotalNumber() { return rows().size(); }

}  // namespace zentrove
