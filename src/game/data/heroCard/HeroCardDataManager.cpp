/*
 * Answers hero-card lookups from JSON tables that are indexed on first use and then kept in one
 * shared cache. Row lookups go through rowOf, which has keyed build the index if needed and then
 * searches it by number. The skill-tree order is derived from the skill index and cached beside
 * it. The reset price stands apart: its table is scanned afresh on each call. reset() empties the
 * cache, so the next lookup reads its table again.
 */
#include "game/data/heroCard/HeroCardDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardValue.h"

namespace zentrove {

namespace {

using json = zentrove::Json;

constexpr double DEFAULT_RESET_COST = 200;
constexpr int RESET_COST_ROW = 9;

// One table read into a map from a key column to its rows.
struct KeyedTable {
    std::shared_ptr<json> table;
    // The rows are pointers into table, so the shared pointer above must be held for as long as
    // the map is used.
    std::map<int, const json*> byKey;
    bool built = false;
};

struct Caches {
    KeyedTable leadership, power, maxLevel, skills;
    std::vector<int> skillTree;
    bool treeBuilt = false;
};

Caches& caches() {
    static Caches c;
    return c;
}

void warn(const std::string& what) { CToolLog::o().warn("HeroCardDataManager: " + what); }

// A failed load leaves built false, so the next call tries again and logs again; an index once
// built is returned without asking JsonManager.
const KeyedTable& keyed(KeyedTable& t, const char* name, const char* keyColumn) {
    if (t.built) return t;
    t.table = JsonManager::o().getJson(name, false);
    if (!t.table || !t.table->is_array()) {
        warn(std::string("the table \"") + name + "\" is not loaded");
        t.table.reset();
        return t;
    }
    // emplace keeps the first row of a key, so a second row with the same level or id is ignored.
    for (const auto& row : *t.table)
        if (row.is_object() && row.contains(keyColumn)) t.byKey.emplace(CardValue::intOf(row, keyColumn), &row);
    t.built = true;
    return t;
}

const json* rowOf(KeyedTable& t, const char* name, const char* keyColumn, int key) {
    const auto& table = keyed(t, name, keyColumn);
    const auto it = table.byKey.find(key);
    return it == table.byKey.end() ? nullptr : it->second;
}

double expTotal(KeyedTable& t, const char* name, int level) {
    const auto* row = rowOf(t, name, "level", level);
    if (!row) {
        warn(std::string("no row of level ") + std::to_string(level) + " in \"" + name + "\"");
        return std::numeric_limits<double>::quiet_NaN();
    }
    return CardValue::toNumber(row->value("exptotal", json()));
}

}  // namespace

double HeroCardDataManager::resetHeoCardCost() {
    auto xdata = JsonManager::o().getJson("xdata", false);
    if (xdata && xdata->is_array()) {
        for (const auto& row : *xdata) {
            if (!row.is_object() || CardValue::intOf(row, "id") != RESET_COST_ROW) continue;
            const double cost = CardValue::toNumber(row.value("heroDiamondCost", json()));
            // A matching row whose price is not a number is passed over and the scan goes on to
            // the next one.
            if (!std::isnan(cost)) return cost;
        }
    }
    return DEFAULT_RESET_COST;
}

std::string HeroCardDataManager::_getSkillNameById(int id) {
    return CToolLanguage::o().getLanguageString("HEROCARD_SKILL_" + std::to_string(id));
}

double HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(int level) {
    return expTotal(caches().leadership, "heroCardLeaderShip", level);
}

double HeroCardDataManager::getPowerUpgradeExpInfoByLevel(int level) {
    return expTotal(caches().power, "heroCardPower", level);
}

int HeroCardDataManager::getStarCutNeedExpByCurStarNum(int curStar) {
    // A curStar of 5 reads the row whose maxlevel is 4.
    const auto* row = rowOf(caches().maxLevel, "heroCardMaxLevel", "maxlevel", curStar - 1);
    return row ? CardValue::intOf(*row, "exptotal") : 0;
}

const Json* HeroCardDataManager::getSkillUpgradeInfoByID(int skillid) {
    const auto* row = rowOf(caches().skills, "heroCardSkillActive", "id", skillid);
    if (!row) warn("no skill of id " + std::to_string(skillid));
    return row;
}

const std::vector<int>& HeroCardDataManager::skillTree() {
    auto& c = caches();
    if (c.treeBuilt) return c.skillTree;
    const auto& skills = keyed(c.skills, "heroCardSkillActive", "id");
    // Without the table the list stays empty and treeBuilt stays false, so a later call can still
    // fill it and no id is added twice.
    if (!skills.built) return c.skillTree;
    // The map holds the ids in numeric order; in text order "100" would come before "11".
    for (const auto& [id, row] : skills.byKey) c.skillTree.push_back(id);
    c.treeBuilt = true;
    return c.skillTree;
}

int HeroCardDataManager::getSkillIdByIndexInSkillTree(int index) {
    const auto& tree = skillTree();
    // With the ids 11 and 100, index 1 gives 100 and index 2 gives 0.
    return index >= 0 && index < static_cast<int>(tree.size()) ? tree[index] : 0;
}

int HeroCardDataManager::getIndexBySkillIdInSkillTree(int skillId) {
    const auto& tree = skillTree();
    const auto it = std::find(tree.begin(), tree.end(), skillId);
    return it == tree.end() ? -1 : static_cast<int>(it - tree.begin());
}

// This also drops the cache's hold on the tables: row pointers from getSkillUpgradeInfoByID must
// not be used afterwards, and a reference kept from skillTree() sees an empty list.
void HeroCardDataManager::reset() { caches() = Caches{}; }

}  // namespace zentrove
