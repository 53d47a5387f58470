/*
 * Looks up player-level rows by scanning the table, and reads or writes the remembered login
 * level. The numeric getters share cellOf, which finds the row through findRow and gives the
 * caller's fallback when the row or its number is absent. The login level is not held here: it
 * lives in the CDataLoginLevel record, reached through CEngine.
 */
#include "game/data/level/LevelDataManager.h"

#include <cmath>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/level/CDataLoginLevel.h"

namespace zentrove {

namespace {
const char* TABLE = "playerLevelup";

// The level's row of the stored table (levels compared as numbers); null when none.
const Json* findRow(int level) {
    auto table = JsonManager::o().getJson(TABLE, false);
    if (table && table->is_array()) {
        for (const auto& row : *table) {
            const auto n = TableValue::number(TableValue::cell(row, "level"));
            if (n && *n == level) return &row;
        }
    }
    CToolLog::o().warn(std::string("[LevelDataManager] no row of ") + TABLE + " for level " + std::to_string(level));
    return nullptr;
}

// The row's cell as a whole number, or the fallback when there is no row or no number.
double cellOf(int level, const char* key, double fallback) {
    const Json* row = findRow(level);
    if (!row) return fallback;
    const auto n = TableValue::number(TableValue::cell(*row, key));
    if (!n) {
        CToolLog::o().warn(std::string("[LevelDataManager] level ") + std::to_string(level) + " has no number " + key);
        return fallback;
    }
    // The cut is towards zero: 120.9 gives 120 and -1.5 gives -1.
    return std::trunc(*n);
}
}  // namespace

Json LevelDataManager::GetLevelInfoByLevelID(int level) {
    // Level 0 is answered before the table is read, so it causes no log line and a table row for
    // level 0 is not used.
    if (level == 0) return {{"exptotal", 0}};
    const Json* row = findRow(level);
    return row ? *row : Json(nullptr);
}

uint32_t LevelDataManager::GetNextLevelExp(int level) {
    const double v = cellOf(level, "exptotal", NO_NEXT_LEVEL_EXP);
    // Both ends are limited before the cast, since converting a double outside the uint32_t range
    // is undefined: -5 gives 0 and 5e9 gives 4294967295.
    return v < 0 ? 0u : static_cast<uint32_t>(std::fmin(v, 4294967295.0));
}

int LevelDataManager::GetCurrentLevelCost(int level) {
    return TableValue::wholeInt(cellOf(level, "cost", NO_LEVEL_COST));
}

int LevelDataManager::GetCurrentLevelFriends(int level) {
    return TableValue::wholeInt(cellOf(level, "friends", NO_LEVEL_FRIENDS));
}

void LevelDataManager::setLoginLevel(int level) {
    Json record = CEngine::getData(CDataLoginLevel::NAME);
    if (!record.is_object()) {
        CToolLog::o().warn("[LevelDataManager] no login-level record to set");
        return;
    }
    // Level 0 leaves the remembered level as it is, but the record is still written back below.
    if (level != 0) record["userLevel"] = level;
    CEngine::setData(CDataLoginLevel::NAME, record);
}

int LevelDataManager::getLoginLevel() {
    const Json record = CEngine::getData(CDataLoginLevel::NAME);
    const auto n = TableValue::number(TableValue::cell(record, "userLevel"));
    return n ? TableValue::wholeInt(*n) : 0;
}

}  // namespace zentrove
