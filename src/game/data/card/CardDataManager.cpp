/*
 * Answers questions about cards from the static tables held by JsonManager. The first lookup that
 * needs the card, level or restraint table indexes it into the single Caches object, and later
 * lookups hand out pointers instead of copies. Level data is reached in two steps, from card id to
 * card row and from its rarity to the level row. The skill and picker readers build new JSON from
 * language strings whose keys end in an id. Pointers obtained before reset() must not be used
 * after it.
 */
#include "game/data/card/CardDataManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardValue.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

namespace {

using json = zentrove::Json;

// The largest uint32 value, so a caller has to test for it before treating the result as a price.
// toUnsigned also returns it for numbers at or above that limit.
constexpr uint32_t NO_SMELT_COST = 4294967295u;
// Upper bound for the numbered race-skill keys: the loops try suffixes 1 to 20 and usually stop
// earlier, at the first gap.
constexpr int MAX_RACE_KEYS = 20;

// The row pointers in byId, byType and byRarity point into the tables held here, so tables and
// maps have to be replaced together. The enhanced rows are separate copies owned by their map.
struct Caches {
    // The stored tables themselves, kept alive while their rows are handed out.
    std::shared_ptr<json> cardTable, levelTable, restraintTable;
    // Each flag is set only after its table was found and indexed, so a lookup made before the
    // table is loaded tries again next time.
    bool cardsBuilt = false, raritiesBuilt = false, restraintBuilt = false;
    std::map<int, const json*> byId;
    std::map<std::string, std::vector<const json*>> byType;
    std::map<int, const json*> byRarity;
    std::map<int, std::unique_ptr<json>> enhanced;
    std::set<std::string> restraint;
};

Caches& caches() {
    static Caches c;
    return c;
}

void warn(const std::string& what) { CToolLog::o().warn("CardDataManager: " + what); }

std::string idText(int id) { return std::to_string(id); }

// The stored table, or none (logged) when the table store does not hold it.
std::shared_ptr<json> storedTable(const char* name) {
    auto table = JsonManager::o().getJson(name, false);
    if (!table || !table->is_array()) {
        warn(std::string("the table \"") + name + "\" is not loaded");
        return nullptr;
    }
    return table;
}

// Fills two indexes in one pass: byId keeps one row per id, while byType keeps all rows of a type
// in table order, including rows whose id is a repeat.
void buildCards() {
    auto& c = caches();
    if (c.cardsBuilt) return;
    c.cardTable = storedTable("cardbase");
    if (!c.cardTable) return;
    for (const auto& row : *c.cardTable) {
        if (!row.is_object()) continue;
        const int id = CardValue::intOf(row, "cardid");
        c.byId.emplace(id, &row);  // the first row of an id counts
        c.byType[CardValue::toKey(row.value("cardtype", json("")))].push_back(&row);
    }
    c.cardsBuilt = true;
}

void buildRarities() {
    auto& c = caches();
    if (c.raritiesBuilt) return;
    c.levelTable = storedTable("cardLevelup");
    if (!c.levelTable) return;
    // emplace leaves an existing entry alone, so the first row of a rarity is the one that counts.
    for (const auto& row : *c.levelTable)
        if (row.is_object()) c.byRarity.emplace(CardValue::intOf(row, "rarity"), &row);
    c.raritiesBuilt = true;
}

void buildRestraint() {
    auto& c = caches();
    if (c.restraintBuilt) return;
    c.restraintTable = storedTable("elemrestrict");
    if (!c.restraintTable) return;
    // The ids are kept as whole texts of the form "a_b", the same form isCardElementalRestrict
    // puts together for its lookup.
    for (const auto& row : *c.restraintTable)
        if (row.is_object() && row.contains("restrictid")) c.restraint.insert(CardValue::toKey(row["restrictid"]));
    c.restraintBuilt = true;
}

// The card's row, or none with one log line naming the reader.
const json* knownCard(int cardId, const char* reader) {
    const auto* row = CardDataManager::getCardBaseInfoByCardID(cardId);
    if (!row) warn(std::string(reader) + ": card id " + idText(cardId) + " has no row");
    return row;
}

// Goes from the card's row to its rarity and on to the level row. Either step can fail, and each
// failure logs one line with the reader's name, so callers only choose their fallback value.
const json* levelRowOf(int cardId, const char* reader) {
    const auto* row = knownCard(cardId, reader);
    if (!row) return nullptr;
    const int rarity = CardValue::intOf(*row, "rarity");
    const auto& map = CardDataManager::getCardLevelInfo();
    const auto it = map.find(rarity);
    if (it == map.end()) {
        warn(std::string(reader) + ": no level row for rarity " + idText(rarity));
        return nullptr;
    }
    return it->second;
}

// Missing, unreadable and negative values become 0, and a fraction is cut, so 12.9 gives 12. The
// upper limit is tested before the cast because converting a double outside the target range is
// undefined.
uint32_t toUnsigned(const json& value) {
    const double n = CardValue::toNumber(value);
    if (std::isnan(n) || n <= 0) return 0;
    if (n >= 4294967295.0) return NO_SMELT_COST;
    return static_cast<uint32_t>(std::trunc(n));
}

std::string lang(const std::string& key, const json& params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, params);
}

// Builds the condition part of the detail text, with 0 meaning no condition. Conditions 3 and 5
// give IF, text 3, AND, text 5, THEN; 3 alone gives IF, text 3, THEN; two zeros give an empty
// text.
std::string conditionPhrase(int cond1, int cond2) {
    auto desp = [](int c) { return lang("SKILL_COND_" + idText(c) + "_DESP"); };
    if (cond1 != 0 && cond2 != 0)
        return lang("SKILL_COND_TEXT_IF") + desp(cond1) + lang("SKILL_COND_TEXT_AND") + desp(cond2) +
               lang("SKILL_COND_TEXT_THEN");
    // A single condition may stand in either slot.
    const int one = cond1 != 0 ? cond1 : cond2;
    if (one == 0) return "";
    // Condition 1 on its own is used without the IF and THEN words; paired with another it still
    // takes the full form above.
    if (one == 1) return desp(one);
    return lang("SKILL_COND_TEXT_IF") + desp(one) + lang("SKILL_COND_TEXT_THEN");
}

// The short text is led by the condition labels, the detail text by the full phrase; both effect
// strings get the same params.
json skillTexts(int type, const std::string& prefix, const std::string& phrase, const json& params) {
    return json{{"short", prefix + lang("SKILL_EFFECT_SHORT_" + idText(type), params)},
                {"detail", phrase + lang("SKILL_EFFECT_" + idText(type), params)}};
}

json noneTexts() {
    const auto none = lang("NONE_TEXT");
    return json{{"short", none}, {"detail", none}};
}

// Whether a race-skill key holds a value (present, not null, not the empty text).
bool holds(const Card& card, const std::string& key) {
    if (!card.has(key)) return false;
    const auto v = card.get(key);
    return !v.is_null() && !(v.is_string() && v.get_ref<const std::string&>().empty());
}

// Makes one unselected entry per row. With the prefix "GROUP_NAME_", a row of id 3 gets the value
// 3 and the text stored under "GROUP_NAME_3". Without the table the list is empty.
json pickerEntries(const char* table, const char* idKey, const std::string& textPrefix, int type) {
    json out = json::array();
    auto rows = JsonManager::o().getJson(table, false);
    if (!rows || !rows->is_array()) {
        warn(std::string("the table \"") + table + "\" is not loaded");
        return out;
    }
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        const auto id = row.value(idKey, json(""));
        out.push_back({{"type", type},
                       {"value", CardValue::toInt(id)},
                       {"text", lang(textPrefix + CardValue::toKey(id))},
                       {"isSelected", false}});
    }
    return out;
}

json freshCopy(const char* table) {
    // The result is moved from, so this call, made without the false argument, has to yield a copy
    // of its own; moving out of the stored table would empty it for its other readers.
    auto rows = JsonManager::o().getJson(table);
    return rows ? std::move(*rows) : json::array();
}

}  // namespace

const CardDataManager::Row* CardDataManager::getCardBaseInfoByCardID(int cardid) {
    buildCards();
    const auto& map = caches().byId;
    const auto it = map.find(cardid);
    return it == map.end() ? nullptr : it->second;
}

// Builds the extended row on the first request and serves that same object afterwards, until
// reset(). Tables loaded after that first request do not change it.
const CardDataManager::Row* CardDataManager::getCardEnhancedInfoByCardID(int cardid) {
    auto& c = caches();
    if (const auto it = c.enhanced.find(cardid); it != c.enhanced.end()) return it->second.get();
    const auto* base = getCardBaseInfoByCardID(cardid);
    if (!base) return nullptr;
    // Works on a copy, because the base row belongs to the shared table and other readers see it.
    auto row = std::make_unique<json>(*base);
    const std::string type = CardValue::toKey(row->value("cardtype", json("")));
    const int maxLevel = getCardMaxReachableLevel(type);
    (*row)["cardmaxlevel"] = maxLevel;
    const int level = CardValue::intOf(*row, "level");
    // A rarity that is missing or no number becomes NaN, which is unequal to everything, so no
    // level row matches below and "needexp" is not set here.
    const double rarity = CardValue::toNumber(row->value("rarity", json()));
    buildRarities();
    if (c.levelTable) {
        for (const auto& levelRow : *c.levelTable) {
            if (!levelRow.is_object() || CardValue::toNumber(levelRow.value("rarity", json())) != rarity) continue;
            // The column is named after the present level: a level 3 card whose type reaches 5
            // takes "level3", while the level 5 card gets -1, as nothing follows it.
            if (level < maxLevel) {
                const auto column = levelRow.find("level" + idText(level));
                if (column != levelRow.end()) (*row)["needexp"] = *column;
            } else {
                (*row)["needexp"] = -1;
            }
        }
    }
    (*row)["cardname"] = lang("CARD_NAME_" + type);
    const auto groupid = CardValue::toNumber(row->value("groupid", json()));
    if (auto groups = JsonManager::o().getJson("group", false); groups && groups->is_array()) {
        for (const auto& g : *groups) {
            if (!g.is_object() || CardValue::toNumber(g.value("groupid", json())) != groupid) continue;
            // Group keys are written last and replace card keys of the same name.
            for (auto it = g.begin(); it != g.end(); ++it) (*row)[it.key()] = it.value();
            break;
        }
    }
    // Taken before the move. The row lives on the heap, so its address stays valid when the map
    // takes over ownership.
    const auto* out = row.get();
    c.enhanced.emplace(cardid, std::move(row));
    return out;
}

std::vector<const CardDataManager::Row*> CardDataManager::getCardListByType(const std::string& type) {
    buildCards();
    const auto& map = caches().byType;
    const auto it = map.find(type);
    return it == map.end() ? std::vector<const Row*>{} : it->second;
}

// The types come in the text order of the map keys, so 10 precedes 2.
std::vector<int> CardDataManager::getAllType() {
    buildCards();
    std::vector<int> out;
    for (const auto& [type, rows] : caches().byType) out.push_back(CardValue::toInt(json(type)));
    return out;
}

int CardDataManager::getNumOfType() {
    buildCards();
    return static_cast<int>(caches().byType.size());
}

int CardDataManager::getCardMaxReachableLevel(const std::string& type) {
    int best = 0;
    for (const auto* row : getCardListByType(type)) best = std::max(best, CardValue::intOf(*row, "level"));
    return best;
}

std::vector<std::string> CardDataManager::getAllCardIdWithType(const std::string& type) {
    std::vector<std::string> ids;
    for (const auto* row : getCardListByType(type)) ids.push_back(CardValue::toKey(row->value("cardid", json(""))));
    // Ids are numbers: in text order "10011" would come before "2001".
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return CardValue::toNumber(json(a)) < CardValue::toNumber(json(b));
    });
    return ids;
}

const CardDataManager::Row* CardDataManager::getCardInfoWithNextLevel(int cardId) {
    const auto* row = knownCard(cardId, "getCardInfoWithNextLevel");
    if (!row) return nullptr;
    // The chain is followed by level within one card type: from a level 2 card the first level 3
    // row that is not awakened is returned, and at the top of the chain the loop finds nothing.
    const int next = CardValue::intOf(*row, "level") + 1;
    for (const auto* form : getCardListByType(CardValue::toKey(row->value("cardtype", json(""))))) {
        const double awaken = CardValue::toNumber(form->value("awaken", json()));
        // A row with no readable "awaken" value counts as an ordinary form.
        const bool ordinary = std::isnan(awaken) || awaken == 0;
        if (ordinary && CardValue::intOf(*form, "level") == next) return form;
    }
    return nullptr;
}

// Returns the first form of the card's type with a nonzero "awaken" value, which can be the given
// card itself. The card is looked up without knownCard, so an unknown id is not reported here.
int CardDataManager::getAwakendCardId(int cardId) {
    const auto* row = getCardBaseInfoByCardID(cardId);
    if (!row) return -1;
    for (const auto* form : getCardListByType(CardValue::toKey(row->value("cardtype", json(""))))) {
        const double awaken = CardValue::toNumber(form->value("awaken", json()));
        if (!std::isnan(awaken) && awaken != 0) return CardValue::intOf(*form, "cardid");
    }
    return -1;
}

const CardDataManager::Row* CardDataManager::getSingleCardLevelInfo(int cardId) {
    return levelRowOf(cardId, "getSingleCardLevelInfo");
}

const std::map<int, const CardDataManager::Row*>& CardDataManager::getCardLevelInfo() {
    buildRarities();
    return caches().byRarity;
}

// Adds the columns below the card's own level. With 100, 150 and 200 in "level1" to "level3", a
// level 4 card gives 450 and a level 1 card gives 0. A missing column adds 0.
int64_t CardDataManager::getSingleCardExpTotal(int cardId) {
    const auto* card = getCardBaseInfoByCardID(cardId);
    const auto* levels = levelRowOf(cardId, "getSingleCardExpTotal");
    if (!card || !levels) return 0;
    int64_t total = 0;
    const int level = CardValue::intOf(*card, "level");
    for (int n = 1; n < level; ++n) total += CardValue::intOf(*levels, "level" + idText(n));
    return total;
}

uint32_t CardDataManager::getLevelupGainInfo(int cardId) {
    const auto* levels = levelRowOf(cardId, "getLevelupGainInfo");
    return levels ? toUnsigned(levels->value("gain", json())) : 0;
}

double CardDataManager::getLevelupCoinCoeff(int cardId) {
    const auto* levels = levelRowOf(cardId, "getLevelupCoinCoeff");
    if (!levels) return 0;
    const double n = CardValue::toNumber(levels->value("coincoeff", json()));
    // Unlike the unsigned readers this keeps the fraction, and only an unreadable value turns into
    // 0.
    return std::isnan(n) ? 0 : n;
}

uint32_t CardDataManager::getAwakenCoinCost(int cardId) {
    const auto* levels = levelRowOf(cardId, "getAwakenCoinCost");
    return levels ? toUnsigned(levels->value("awakencoin", json())) : 0;
}

// Scans the table on each call and takes the first match. Rarities are compared as text, so "02"
// does not find a row holding "2".
uint32_t CardDataManager::GetSmeltCost(const std::string& rarity) {
    auto rows = JsonManager::o().getJson("cardsmelt", false);
    if (rows && rows->is_array()) {
        for (const auto& row : *rows)
            if (row.is_object() && row.contains("rarity") && CardValue::toKey(row["rarity"]) == rarity)
                return toUnsigned(row.value("cost", json()));
    }
    warn("GetSmeltCost: no decompose row for rarity \"" + rarity + "\"");
    return NO_SMELT_COST;
}

Json CardDataManager::getGroupInfo() { return freshCopy("group"); }

Json CardDataManager::getElementalInfo() { return freshCopy("elemental"); }

Json CardDataManager::InitGroupListContent() {
    return pickerEntries("group", "groupid", "GROUP_NAME_", CSelectListItemTypeConsts::SSLIST_FILTER_RACE);
}

Json CardDataManager::InitElementListContent() {
    return pickerEntries("elemental", "elementalid", "CARD_ATTR_NAME_",
                         CSelectListItemTypeConsts::SSLIST_FILTER_ELEMENT);
}

// With element 2 on card1 and 5 on card2 the text looked up is "2_5"; the opposite direction needs
// its own entry "5_2". A card without an element is never in restraint.
bool CardDataManager::isCardElementalRestrict(const Card& card1, const Card& card2) {
    if (!card1.has("elementalid") || !card2.has("elementalid")) return false;
    buildRestraint();
    return caches().restraint.count(card1.text("elementalid") + "_" + card2.text("elementalid")) > 0;
}

Json CardDataManager::getCardSkillText(const Card& card) {
    return getSkillInfo(card.get("skilleffecttype"), card.get("skillcond_1"), card.get("skillcond_2"),
                        card.get("skilleffectvalue_1"), card.get("skilleffectvalue_2"));
}

Json CardDataManager::getSkillInfo(const Json& type, const Json& cond1, const Json& cond2, const Json& value1,
                                   const Json& value2) {
    const int t = CardValue::toInt(type);
    // Type 0 stands for no skill, whatever the conditions and values hold.
    if (t == 0) return noneTexts();
    const int c1 = CardValue::toInt(cond1), c2 = CardValue::toInt(cond2);
    std::string prefix;
    if (c1 != 0) prefix += lang("SKILL_COND_" + idText(c1));
    if (c2 != 0) prefix += lang("SKILL_COND_" + idText(c2));
    // value2 is passed on unconverted, so a fraction or text in it reaches the language string,
    // while value1 loses its fraction.
    const json params{{"value1", CardValue::toInt(value1)}, {"value2", value2}};
    return skillTexts(t, prefix, conditionPhrase(c1, c2), params);
}

Json CardDataManager::getCardGroupSkillText(const Card& card) {
    const int t = CardValue::toInt(card.get("gskilleffecttype"));
    if (t == 0) return noneTexts();
    std::string prefix;
    for (int n = 1; n <= MAX_RACE_KEYS; ++n) {
        const auto key = "gskillcond_" + idText(n);
        // A zero condition ends the list just like a missing one, so with keys 1 and 3 filled and
        // 2 empty only the first label is used.
        if (!holds(card, key) || !CardValue::toBool(card.get(key))) break;
        prefix += lang("SKILL_COND_" + idText(card.intValue(key)));
    }
    json params = json::object();
    for (int n = 1; n <= MAX_RACE_KEYS; ++n) {
        const auto key = "gskilleffectvalue_" + idText(n);
        // Here zero is a real value and does not end the list; only a missing, null or empty entry
        // does.
        if (!holds(card, key)) break;
        params["value" + idText(n)] = card.get(key);
    }
    // The detail phrase covers the first two conditions only, read directly and not through the
    // loop above, while the short prefix may name more.
    return skillTexts(t, prefix, conditionPhrase(card.intValue("gskillcond_1"), card.intValue("gskillcond_2")), params);
}

std::string CardDataManager::getNotPackagePic() {
    buildCards();
    std::string out;
    std::set<std::string> seen;
    if (!caches().cardTable) return out;
    for (const auto& row : *caches().cardTable) {
        if (!row.is_object()) continue;
        for (const char* key : {"originpic", "thumbnail", "headpic"}) {
            const auto it = row.find(key);
            if (it == row.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) continue;
            const auto& name = it->get_ref<const std::string&>();
            // insert reports whether the name was new, so a picture shared by several cards or
            // columns is listed once.
            if (!seen.insert(name).second) continue;
            out.append(10, ' ').append("<pathEntry path=\"asset/media/").append(name).append("\"/>\n");
        }
    }
    return out;
}

// Frees the enhanced rows and lets go of the tables, so row pointers handed out earlier may
// dangle, and the map returned by getCardLevelInfo stays empty until it is built again.
void CardDataManager::reset() { caches() = Caches{}; }

}  // namespace zentrove
