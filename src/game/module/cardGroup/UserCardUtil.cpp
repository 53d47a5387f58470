/*
 * Sorts, filters and fills lists of shared card records, and wraps them as items for a grid. The
 * sorts work on clones, so the caller's list and records stay untouched, while the filters return
 * the same pointers and the parse step writes into the records themselves. Stats can be NaN until
 * a record is parsed, so parsing belongs before a sort or filter on them. Sorted and filtered
 * results leave out null entries, so they can be shorter than the input.
 */
#include "game/module/cardGroup/UserCardUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardValue.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

namespace {

using List = UserCardUtil::List;
using MaybeList = UserCardUtil::MaybeList;
using Field = double UserCardData::*;

// An unset value ranks below every number, so the order stays strict.
double rankOf(double v) { return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v; }

// Copies, then ordered by the field and the card type as numbers; records
// equal on both keep their order.
MaybeList sortedCopies(const MaybeList& list, Field field, bool highFirst) {
    // An absent list has to return here, since the sort below dereferences the optional.
    auto copies = UserCardUtil::_generateDupCards(list);
    if (!copies) return copies;
    std::stable_sort(copies->begin(), copies->end(), [field, highFirst](const auto& a, const auto& b) {
        double ka = rankOf((*a).*field), kb = rankOf((*b).*field);
        // Two unset keys both rank as minus infinity, so they tie and go on to the card type.
        // Levels 9, NaN, 10 become 10, 9, NaN with highFirst, and NaN, 9, 10 without it.
        if (ka == kb) {
            ka = rankOf(a->cardType);
            kb = rankOf(b->cardType);
        }
        return highFirst ? ka > kb : ka < kb;
    });
    return copies;
}

// NaN is caught first because converting it to an integer is undefined; the cast then drops any
// fraction, so 12.0 reads "12".
std::string idText(double v) { return std::isnan(v) ? "(none)" : std::to_string(static_cast<long long>(v)); }

// Zero is the wildcard, so records whose field is 0 can't be picked out on their own. A NaN field
// equals nothing and passes only the wildcard.
bool passes(double value, double field) { return value == 0 || field == value; }

MaybeList selectBy(const MaybeList& list, Field field, double value) {
    if (!list) return std::nullopt;
    List out;
    for (const auto& card : *list)
        if (card && passes(value, (*card).*field)) out.push_back(card);
    return out;
}

}  // namespace

MaybeList UserCardUtil::_generateDupCards(const MaybeList& list) {
    if (!list) return std::nullopt;
    List out;
    out.reserve(list->size());
    for (const auto& card : *list)
        if (card) out.push_back(card->clone());
    return out;
}

MaybeList UserCardUtil::_sortLevelHL(const MaybeList& list) { return sortedCopies(list, &UserCardData::level, true); }
MaybeList UserCardUtil::_sortLevelLH(const MaybeList& list) { return sortedCopies(list, &UserCardData::level, false); }
MaybeList UserCardUtil::_sortRarityHL(const MaybeList& list) { return sortedCopies(list, &UserCardData::rarity, true); }
MaybeList UserCardUtil::_sortRarityLH(const MaybeList& list) {
    return sortedCopies(list, &UserCardData::rarity, false);
}
MaybeList UserCardUtil::_sortLeaderShipHL(const MaybeList& list) {
    return sortedCopies(list, &UserCardData::leadership, true);
}
MaybeList UserCardUtil::_sortLeaderShipLH(const MaybeList& list) {
    return sortedCopies(list, &UserCardData::leadership, false);
}
MaybeList UserCardUtil::_sortPowerHL(const MaybeList& list) { return sortedCopies(list, &UserCardData::power, true); }
MaybeList UserCardUtil::_sortPowerLH(const MaybeList& list) { return sortedCopies(list, &UserCardData::power, false); }

// The four tests are joined: level 0, rarity 3, elementalid 0, groupid 2 keeps the records with
// rarity 3 and groupid 2, whatever their level and element.
MaybeList UserCardUtil::_selectByAllValue(const MaybeList& list, double level, double rarity, double elementalid,
                                          double groupid) {
    if (!list) return std::nullopt;
    List out;
    for (const auto& card : *list) {
        if (card && passes(level, card->level) && passes(rarity, card->rarity) &&
            passes(elementalid, card->elementalid) && passes(groupid, card->groupid))
            out.push_back(card);
    }
    return out;
}

MaybeList UserCardUtil::_selectLevelByValue(const MaybeList& list, double level) {
    return selectBy(list, &UserCardData::level, level);
}
MaybeList UserCardUtil::_selectRarityByValue(const MaybeList& list, double rarity) {
    return selectBy(list, &UserCardData::rarity, rarity);
}
MaybeList UserCardUtil::_selectAttrByElementalId(const MaybeList& list, double elementalid) {
    return selectBy(list, &UserCardData::elementalid, elementalid);
}
MaybeList UserCardUtil::_selectRaceByGroupId(const MaybeList& list, double groupid) {
    return selectBy(list, &UserCardData::groupid, groupid);
}

void UserCardUtil::_parseCardLevel(const MaybeList& list) {
    if (!list) return;
    for (const auto& card : *list) {
        // A record that found no row stays unparsed, so a later call tries it again and logs it
        // again.
        if (!card || card->isParsed) continue;
        Card row;
        // The NaN test must stay first: it short-circuits the cast to int, which is undefined for
        // NaN.
        if (std::isnan(card->cardId) || !row.initWithCardid(static_cast<int>(card->cardId))) {
            CToolLog::o().warn("UserCardUtil: card id " + idText(card->cardId) +
                               " has no row in the card table; its stats stay unset");
            continue;
        }
        // Written through the shared pointer, so other lists holding this record see the new stats
        // too.
        card->level = CardValue::toNumber(row.get("level"));
        card->rarity = CardValue::toNumber(row.get("rarity"));
        card->groupid = CardValue::toNumber(row.get("groupid"));
        card->elementalid = CardValue::toNumber(row.get("elementalid"));
        card->leadership = row.leadership();
        card->power = row.power();
        card->isParsed = true;
    }
}

std::shared_ptr<Json> UserCardUtil::toDataProvider(const List& list) {
    auto items = std::make_shared<Json>(Json::array());
    // Null entries aren't skipped here, unlike in the filters, so item i always stands for
    // list[i].
    for (const auto& card : list) items->push_back(ParamRef::ref(card));
    return items;
}

std::shared_ptr<UserCardData> UserCardUtil::recordOf(const Json& item) { return ParamRef::get<UserCardData>(item); }

}  // namespace zentrove
