#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/module/cardGroup/UserCardData.h"
#include "platform/Json.h"

namespace zentrove {

// Stateless operations on lists of owned-card records: copies, the value
// orders and the filters. Orders compare values as numbers (10 after 9 when
// rising), then the card type, in the same direction. An absent list gives an
// absent result.
class UserCardUtil {
public:
    using List = std::vector<std::shared_ptr<UserCardData>>;
    using MaybeList = std::optional<List>;

    // Copies (UserCardData::clone, mark cleared), same order.
    static MaybeList _generateDupCards(const MaybeList& list);

    // Copies, ordered by the value, then by card type.
    static MaybeList _sortLevelHL(const MaybeList& list);
    static MaybeList _sortLevelLH(const MaybeList& list);
    static MaybeList _sortRarityHL(const MaybeList& list);
    static MaybeList _sortRarityLH(const MaybeList& list);
    static MaybeList _sortLeaderShipHL(const MaybeList& list);
    static MaybeList _sortLeaderShipLH(const MaybeList& list);
    static MaybeList _sortPowerHL(const MaybeList& list);
    static MaybeList _sortPowerLH(const MaybeList& list);

    // The given records (no copies) in their order that pass every test; a
    // test passes when its value is 0 or the record's field equals it.
    static MaybeList _selectByAllValue(const MaybeList& list, double level, double rarity, double elementalid,
                                       double groupid);
    static MaybeList _selectLevelByValue(const MaybeList& list, double level);
    static MaybeList _selectRarityByValue(const MaybeList& list, double rarity);
    static MaybeList _selectAttrByElementalId(const MaybeList& list, double elementalid);
    static MaybeList _selectRaceByGroupId(const MaybeList& list, double groupid);

    // In place: each record not yet parsed takes its stats from the card
    // table row of its card id and is marked parsed. A card id without a row
    // leaves the record as it was (logged).
    static void _parseCardLevel(const MaybeList& list);

    // The one way a list of records reaches a recycled grid: its data provider
    // holds a reference per record (the records stay owned by the list), and a
    // cell turns its item back into the record.
    static std::shared_ptr<Json> toDataProvider(const List& list);
    // The record a data-provider item refers to; none when it is gone or the item is no reference.
    static std::shared_ptr<UserCardData> recordOf(const Json& item);
};

}  // namespace zentrove
