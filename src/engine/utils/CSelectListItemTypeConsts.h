/*
 * Holds integer codes for the entries and filters of card-list pickers. They form two ranges, 0 to
 * 3 and 10 upwards, and no two constants share a value, so one integer can carry either kind.
 */
#pragma once

namespace zentrove {

// Entry types of the card-list pickers: HL sorts from high to low, LH from low to high.
class CSelectListItemTypeConsts {
public:
    static constexpr int SSLIST_DECK = 10;
    static constexpr int SSLIST_SORT_ORDERID_HL = 11;
    static constexpr int SSLIST_SORT_ORDERID_LH = 12;
    static constexpr int SSLIST_SORT_LEVEL_HL = 21;
    static constexpr int SSLIST_SORT_LEVEL_LH = 22;
    static constexpr int SSLIST_SORT_RARITY_HL = 23;
    static constexpr int SSLIST_SORT_RARITY_LH = 24;
    static constexpr int SSLIST_SORT_LEADERSHIP_HL = 25;
    static constexpr int SSLIST_SORT_LEADERSHIP_LH = 26;
    static constexpr int SSLIST_SORT_POWER_HL = 27;
    // This pair is 27 and 29, while the other sort pairs differ by 1, so LH can't be computed as
    // HL + 1.
    static constexpr int SSLIST_SORT_POWER_LH = 29;
    static constexpr int SSLIST_RACE = 30;
    static constexpr int SSLIST_LEVEL = 40;
    static constexpr int SSLIST_ATTR = 50;
    static constexpr int SSLIST_RARITY = 60;
    static constexpr int SSLIST_HEROCARD_SKILL = 80;
    // The filter codes start at 0 and run without gaps, apart from the entry codes above.
    static constexpr int SSLIST_FILTER_RACE = 0;
    static constexpr int SSLIST_FILTER_LEVEL = 1;
    static constexpr int SSLIST_FILTER_ELEMENT = 2;
    static constexpr int SSLIST_FILTER_RARITY = 3;
};

}  // namespace zentrove
