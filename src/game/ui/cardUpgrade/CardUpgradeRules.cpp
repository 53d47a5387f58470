/*
 * Works out which cards may be fed to another card, what experience they give, how far that
 * carries the card and what it costs, and also orders the list rows. Nothing is kept between
 * calls: results come from the arguments and the card tables. An owned card passes from materials
 * to rowOf, and the row's experience from materialExp feeds preview, isExpFull and coinCost.
 * preview and isExpFull walk the same chain of card forms, so a change to the stepping in one has
 * to be made in the other.
 */
#include "game/ui/cardUpgrade/CardUpgradeRules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"

namespace zentrove {

namespace {

// Rounds to the nearest whole number, so 12.6 gives 13. NaN has no integer value and becomes -1,
// which also means that two NaN ids compare as equal.
int64_t wholeOf(double v) { return std::isnan(v) ? -1 : static_cast<int64_t>(std::llround(v)); }

// The requirement of a level in the level-table row of the card's rarity; 0 without one.
uint32_t requirement(int cardid, int level) {
    const auto* row = CardDataManager::getSingleCardLevelInfo(cardid);
    if (!row) return 0;
    const auto v = LooseValue::whole64(LooseValue::field(*row, "level" + std::to_string(level)));
    // Values of 0 or less count as no requirement, and larger ones are capped so that the
    // narrowing cast cannot wrap.
    return v && *v > 0 ? static_cast<uint32_t>(std::min<int64_t>(*v, UINT32_MAX)) : 0;
}

// The needexp of a form as unsigned: -1 at the cap reads as the largest value, so a card at its cap never moves.
uint32_t needOf(int cardid) {
    const auto* row = CardDataManager::getCardEnhancedInfoByCardID(cardid);
    // A form without a table row is treated like one at its cap, which keeps the level walks from
    // moving it.
    if (!row) return UINT32_MAX;
    const auto v = LooseValue::whole64(LooseValue::field(*row, "needexp"));
    return v ? static_cast<uint32_t>(*v) : UINT32_MAX;
}

}  // namespace

int64_t CardUpgradeRules::num(const Json& row, const char* key) {
    return LooseValue::whole64(LooseValue::field(row, key)).value_or(0);
}

// Keeps the order of owned and shares its cards instead of copying them.
CardUpgradeRules::List CardUpgradeRules::materials(const UserCardData& card, const List& owned,
                                                   const std::vector<DeckData>& decks, bool awaken) {
    // Ids from all decks are gathered first, so each owned card needs one lookup. A deck whose
    // content is no array adds nothing.
    std::set<int64_t> inDecks;
    for (const auto& deck : decks)
        if (deck.deckcontent.is_array())
            for (const auto& id : deck.deckcontent)
                if (auto v = LooseValue::whole64(id)) inDecks.insert(*v);
    List out;
    for (const auto& c : owned) {
        if (!c || wholeOf(c->cardType) == CARD_TYPE_HERO || c->isHeroCard || c->vipcard) continue;
        const int64_t oid = wholeOf(c->cardOrderId);
        if (inDecks.count(oid) || oid == wholeOf(card.cardOrderId)) continue;
        // Awakening narrows the choice to cards of the same group and the same rarity as the
        // target.
        if (awaken && (wholeOf(c->groupid) != wholeOf(card.groupid) || wholeOf(c->rarity) != wholeOf(card.rarity)))
            continue;
        out.push_back(c);
    }
    return out;
}

// Lays the owned card's own values over a copy of its table row, leaving the shared table
// unchanged. Without a table row the result is a null Json, which callers have to test for.
Json CardUpgradeRules::rowOf(const UserCardData& material, bool selected) {
    const auto* base = CardDataManager::getCardEnhancedInfoByCardID(static_cast<int>(wholeOf(material.cardId)));
    if (!base) return nullptr;
    Json row = *base;
    // wholeOf would turn NaN into -1, so an unset exp is made 0 here.
    row["exp"] = std::isnan(material.exp) ? 0 : wholeOf(material.exp);
    row["isSelected"] = selected;
    row["cardorderid"] = wholeOf(material.cardOrderId);
    row["vipcard"] = material.vipcard;
    return row;
}

// Cards of group 0 have a fixed gain, read from the first table entry with their id, or 0 if there
// is none. Others give back a share of the experience already put into them plus a gain from the
// card tables.
uint32_t CardUpgradeRules::materialExp(const Json& row) {
    const int cardid = static_cast<int>(num(row, "cardid"));
    if (num(row, "groupid") == 0) {
        const auto table = JsonManager::o().getJson("xdata", false);
        if (!table || !table->is_array()) return 0;
        for (const auto& x : *table)
            if (x.is_object() && LooseValue::text(LooseValue::field(x, "id")) == std::to_string(cardid))
                return static_cast<uint32_t>(std::max<int64_t>(0, num(x, "expAdd")));
        return 0;
    }
    int64_t exp = std::max<int64_t>(0, num(row, "exp"));
    // Adds the requirements of the levels already passed, so a level 1 card adds none. At level 3
    // with exp 50 and requirements of 100 and 200, the sum is 350.
    for (int l = 1; l < num(row, "level"); ++l) exp += requirement(cardid, l);
    // Only the invested experience is scaled, with the fraction dropped; the gain added below is
    // not.
    exp = static_cast<int64_t>(static_cast<double>(exp) * LEVELUP_EXP_GAIN_RATIO);
    return static_cast<uint32_t>(exp + CardDataManager::getLevelupGainInfo(cardid));
}

// Spends the experience level by level and records each passed level. From level 1 with exp 80,
// expAdd 200, needs of 100, 150 and 200 and a maxLevel of 5, 280 falls to 180 and then 30: the
// result is level 3, exp 30, barMax 200 and two entries in overUpgrade.
CardUpgradeRules::Preview CardUpgradeRules::preview(int cardid, int level, uint32_t exp, uint32_t expAdd, int maxLevel,
                                                    bool trueUpdate) {
    Preview p;
    // Two 32-bit amounts can overflow when added, so the sum is held in 64 bits.
    uint64_t total = static_cast<uint64_t>(exp) + expAdd;
    uint32_t need = needOf(cardid);
    int id = cardid, l = level;
    // The first need is the form's needexp, later ones come from the level table. A requirement of
    // 0 is passed at once, and the loop still ends, since l climbs to maxLevel or the chain runs
    // out.
    while (total >= need) {
        const auto* next = CardDataManager::getCardInfoWithNextLevel(id);
        if (!next) break;  // a chain without its next form stops where it is
        ++l;
        id = static_cast<int>(num(*next, "cardid"));
        // On reaching maxLevel the surplus is dropped and exp equals barMax, a full bar. This last
        // step is not added to overUpgrade.
        if (l >= maxLevel) {
            total = need;
            break;
        }
        p.overUpgrade.push_back({need, id});
        total -= need;
        need = requirement(id, l);
    }
    p.cardid = id;
    p.level = l;
    p.barMax = need;
    const auto* shown = CardDataManager::getCardEnhancedInfoByCardID(id);
    // A form at its cap has no need of its own, so the bar borrows the requirement of the level
    // before and is shown full; at level 5 that is the one for level 4.
    if (trueUpdate && shown && num(*shown, "needexp") == -1 && num(*shown, "level") == num(*shown, "cardmaxlevel")) {
        p.barMax = requirement(id, static_cast<int>(num(*shown, "level")) - 1);
        total = p.barMax;
    }
    p.exp = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    return p;
}

// Answers whether the added experience reaches maxLevel, and says yes at once if the card is
// already there. From level 1 with maxLevel 3 and needs of 100 and 150, a total of 280 is full,
// while 240 leaves 140 at level 2 and is not. A chain that ends early counts as not full.
bool CardUpgradeRules::isExpFull(int cardid, int level, uint32_t exp, uint32_t expAdd, int maxLevel) {
    uint64_t total = static_cast<uint64_t>(exp) + expAdd;
    uint32_t need = needOf(cardid);
    int id = cardid, l = level;
    if (l >= maxLevel) return true;
    while (total >= need) {
        const auto* next = CardDataManager::getCardInfoWithNextLevel(id);
        if (!next) return false;
        ++l;
        if (l >= maxLevel) return true;
        id = static_cast<int>(num(*next, "cardid"));
        total -= need;
        need = requirement(id, l);
    }
    return false;
}

// Drops the fraction, so 5 at 1.5 costs 7. A negative or NaN product fails the comparison and
// costs 0, and a huge one is capped before the cast.
uint32_t CardUpgradeRules::coinCost(uint32_t expAdd, double coinCoeff) {
    const double v = static_cast<double>(expAdd) * coinCoeff;
    return v > 0 ? static_cast<uint32_t>(std::min<double>(v, UINT32_MAX)) : 0;
}

// Picks spare copies in sorted order until isFull says stop. For three plain cards of one type and
// rarity at levels 3, 1 and 1, the level 3 card is held back and the other two are picked.
std::vector<int64_t> CardUpgradeRules::autoPick(const std::vector<Json>& rows, uint32_t expAdd,
                                                const std::function<bool(uint32_t)>& isFull) {
    std::vector<Json> copy = rows;
    std::stable_sort(copy.begin(), copy.end(), [](const Json& a, const Json& b) {
        const auto key = [](const Json& r) {
            // Level and exp are negated so that the strongest copy leads its run; the order id
            // settles what is still tied.
            return std::make_tuple(num(r, "rarity"), num(r, "cardtype"), -num(r, "level"), -num(r, "exp"),
                                   num(r, "cardorderid"));
        };
        return key(a) < key(b);
    });
    std::vector<int64_t> picked;
    std::optional<int64_t> type;
    for (const auto& r : copy) {
        // Tested before each card with the running total, so the last pick may go beyond what was
        // needed. An empty isFull sets no limit.
        if (isFull && isFull(expAdd)) break;
        // The first card of each run of one cardtype is passed over, so one copy stays with the
        // player.
        if (!type || *type != num(r, "cardtype")) {
            type = num(r, "cardtype");
            continue;
        }
        // Copies with exp, levels, awakening or a higher rarity are left for the player to choose,
        // as are group 0 cards and rows already selected.
        if (num(r, "exp") > 0 || num(r, "rarity") > RARITY_CARD_LEVEL || num(r, "level") > 1 || num(r, "awaken") != 0 ||
            num(r, "groupid") == 0 || LooseValue::flag(LooseValue::field(r, "isSelected")))
            continue;
        picked.push_back(num(r, "cardorderid"));
        expAdd += materialExp(r);
    }
    return picked;
}

void CardUpgradeRules::sortRows(std::vector<Json>& rows, const std::string& key, bool descending) {
    // Numbers, not texts: power 95 comes before 120 when rising.
    std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
        const int64_t x = num(a, key.c_str()), y = num(b, key.c_str());
        if (x != y) return descending ? x > y : x < y;
        // Ties go by rising cardtype in both directions, and rows still equal keep their order
        // because the sort is stable.
        return num(a, "cardtype") < num(b, "cardtype");
    });
}

// Turns a list choice into the key and direction that sortRows takes. An unknown type returns
// false and leaves both outputs untouched, so callers have to check the result before using them.
bool CardUpgradeRules::sortKeyOf(int sortType, std::string& key, bool& descending) {
    using C = CSelectListItemTypeConsts;
    switch (sortType) {
        case C::SSLIST_SORT_ORDERID_HL: key = "cardorderid", descending = true; return true;
        case C::SSLIST_SORT_LEVEL_HL: key = "level", descending = true; return true;
        case C::SSLIST_SORT_LEVEL_LH: key = "level", descending = false; return true;
        case C::SSLIST_SORT_RARITY_HL: key = "rarity", descending = true; return true;
        case C::SSLIST_SORT_RARITY_LH: key = "rarity", descending = false; return true;
        case C::SSLIST_SORT_LEADERSHIP_HL: key = "leadership", descending = true; return true;
        case C::SSLIST_SORT_LEADERSHIP_LH: key = "leadership", descending = false; return true;
        case C::SSLIST_SORT_POWER_HL: key = "power", descending = true; return true;
        case C::SSLIST_SORT_POWER_LH: key = "power", descending = false; return true;
        default: return false;
    }
}

}  // namespace zentrove
