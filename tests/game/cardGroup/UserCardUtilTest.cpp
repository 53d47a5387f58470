/*
 * Checks the sorting, filtering and late parsing of owned card lists, and the JSON items that lead
 * back to their records. The value orders return fresh copies and leave the given list alone,
 * whereas the filters return the given records themselves, so a change made through a filtered
 * list reaches the owner's card. Lists travel as optionals, and an absent list stays distinct from
 * an empty one throughout. Most tests put the functions in a table and run the same checks on
 * each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/card/CardTables.h"
#include "game/cardGroup/OwnedCards.h"
#include "game/module/cardGroup/UserCardUtil.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using List = UserCardUtil::List;
using OwnedCardLists = test::CardTables;
using test::owned;
using test::Stats;

// Keeps the order of the rows, so index i in the list is row i of the table.
List listOf(const std::vector<Stats>& stats) {
    List out;
    for (const auto& s : stats) out.push_back(owned(s));
    return out;
}

// An absent list and an empty one both give no ids, so a test that must tell them apart has to
// look at the optional itself.
std::vector<int> orderIds(const UserCardUtil::MaybeList& list) {
    std::vector<int> out;
    if (list)
        for (const auto& c : *list) out.push_back(static_cast<int>(c->cardOrderId));
    return out;
}

using Op = UserCardUtil::MaybeList (*)(const UserCardUtil::MaybeList&);

// One order, its input rows, and the order ids expected from first to last.
struct SortCase {
    const char* name;
    Op op;
    std::vector<Stats> cards;
    std::vector<int> expected;  // order ids
};

// Each value order compares numbers, never texts: 10 after 9, 1000 after 440,
// card type 201 before 1001 when rising.
TEST_F(OwnedCardLists, ValueOrdersCompareNumbersThenCardType) {
    // As texts, 10 and 15 would come before 2. As numbers the rising order is 2, 9, 10, 15, which
    // is order ids 2, 4, 1, 3.
    const std::vector<Stats> leaderships = {
        {1, 2011, 1, 1, 10}, {2, 2021, 1, 1, 2}, {3, 2031, 1, 1, 15}, {4, 2041, 1, 1, 9}};
    // Equal level, card types 201 and 1001.
    const std::vector<Stats> types = {{1, 10011, 2}, {2, 2011, 2}};
    const std::vector<Stats> levels = {{1, 2011, 3}, {2, 2021, 10}, {3, 2031, 1}, {4, 2041, 2}};
    const std::vector<Stats> rarities = {{1, 2011, 1, 3}, {2, 2021, 1, 5}, {3, 2031, 1, 1}};
    // Rising power is 99, 120, 440, 1000, hence ids 4, 2, 3, 1. Compared as texts, 1000 would come
    // first.
    const std::vector<Stats> powers = {
        {1, 2011, 1, 1, 1, 1000}, {2, 2021, 1, 1, 1, 120}, {3, 2031, 1, 1, 1, 440}, {4, 2041, 1, 1, 1, 99}};
    // Equal power: the card type decides, in the same direction.
    const std::vector<Stats> powerTies = {
        {1, 2011, 1, 1, 1, 300}, {2, 10011, 1, 1, 1, 300}, {3, 3001, 1, 1, 1, 200}, {4, 9001, 1, 1, 1, 300}};
    // In the power ties, id 3 has the lowest power, 200, and leads when rising. The three cards
    // with 300 follow by type 201, 900, 1001, giving 3, 1, 4, 2. Falling reverses both keys,
    // giving 2, 4, 1, 3, so the tie break is not fixed to one direction.
    const SortCase cases[] = {
        {"leadership rising", &UserCardUtil::_sortLeaderShipLH, leaderships, {2, 4, 1, 3}},
        {"leadership falling", &UserCardUtil::_sortLeaderShipHL, leaderships, {3, 1, 4, 2}},
        {"card type rising", &UserCardUtil::_sortLevelLH, types, {2, 1}},
        {"card type falling", &UserCardUtil::_sortLevelHL, types, {1, 2}},
        {"level rising", &UserCardUtil::_sortLevelLH, levels, {3, 4, 1, 2}},
        {"level falling", &UserCardUtil::_sortLevelHL, levels, {2, 1, 4, 3}},
        {"rarity rising", &UserCardUtil::_sortRarityLH, rarities, {3, 1, 2}},
        {"rarity falling", &UserCardUtil::_sortRarityHL, rarities, {2, 1, 3}},
        {"power rising", &UserCardUtil::_sortPowerLH, powers, {4, 2, 3, 1}},
        {"power falling", &UserCardUtil::_sortPowerHL, powers, {1, 3, 2, 4}},
        {"power ties rising", &UserCardUtil::_sortPowerLH, powerTies, {3, 1, 4, 2}},
        {"power ties falling", &UserCardUtil::_sortPowerHL, powerTies, {2, 4, 1, 3}},
        {"rarity ties by type", &UserCardUtil::_sortRarityHL, types, {1, 2}},
        {"leadership ties by type", &UserCardUtil::_sortLeaderShipLH, types, {2, 1}},
    };
    for (const auto& c : cases) {
        const List source = listOf(c.cards);
        EXPECT_EQ(orderIds(c.op(source)), c.expected) << c.name;
    }
}

TEST_F(OwnedCardLists, ValueOrdersReturnCopiesWithTheMarkClearedAndLeaveTheSourceAlone) {
    List source = listOf({{5, 2011, 1, 1, 4}, {6, 2021, 1, 1, 9}, {7, 2031, 1, 1, 1}});
    // Marks and a deck row are set on the source so that the loop can tell what a copy drops, the
    // mark, from what it carries over, the row.
    source[0]->isSelected = true;
    source[1]->isSelected = true;
    source[1]->deckRowId = 3;
    // This copies the pointers, not the cards. The later comparison therefore notices a reordered
    // or replaced record but no changed field, which is why the mark is checked separately.
    const List before = source;
    const Op ops[] = {
        &UserCardUtil::_sortLevelHL,      &UserCardUtil::_sortLevelLH,      &UserCardUtil::_sortRarityHL,
        &UserCardUtil::_sortRarityLH,     &UserCardUtil::_sortPowerHL,      &UserCardUtil::_sortPowerLH,
        &UserCardUtil::_sortLeaderShipHL, &UserCardUtil::_sortLeaderShipLH, &UserCardUtil::_generateDupCards};
    for (auto op : ops) {
        const auto out = op(source);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->size(), source.size());
        for (const auto& copy : *out) {
            for (const auto& own : source) EXPECT_NE(copy.get(), own.get());
            EXPECT_FALSE(copy->isSelected);
            // The copies may come back in another order, so each one is paired with its source by
            // order id instead of by index.
            const auto& own = *std::find_if(source.begin(), source.end(),
                                            [&](const auto& s) { return s->cardOrderId == copy->cardOrderId; });
            EXPECT_EQ(copy->leadership, own->leadership);
            EXPECT_EQ(copy->cardType, own->cardType);
            EXPECT_EQ(copy->deckRowId, own->deckRowId);
        }
        // The records given keep their order and marks.
        EXPECT_EQ(source, before);
        EXPECT_TRUE(source[0]->isSelected);
    }
    // Plain duplication does not sort; the ids stay 5, 6, 7.
    EXPECT_EQ(orderIds(UserCardUtil::_generateDupCards(source)), (std::vector<int>{5, 6, 7}));
}

TEST_F(OwnedCardLists, AbsentListGivesAbsentResultEmptyGivesEmpty) {
    using Filter = UserCardUtil::MaybeList (*)(const UserCardUtil::MaybeList&, double);
    const Op sorts[] = {
        &UserCardUtil::_sortLevelHL,      &UserCardUtil::_sortLevelLH,      &UserCardUtil::_sortRarityHL,
        &UserCardUtil::_sortRarityLH,     &UserCardUtil::_sortPowerHL,      &UserCardUtil::_sortPowerLH,
        &UserCardUtil::_sortLeaderShipHL, &UserCardUtil::_sortLeaderShipLH, &UserCardUtil::_generateDupCards};
    const Filter filters[] = {&UserCardUtil::_selectLevelByValue, &UserCardUtil::_selectRarityByValue,
                              &UserCardUtil::_selectAttrByElementalId, &UserCardUtil::_selectRaceByGroupId};
    for (auto op : sorts) {
        // No list in means no list out, while an empty list must come back as a list that is
        // present and empty.
        EXPECT_FALSE(op(std::nullopt));
        auto empty = op(List{});
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->empty());
    }
    for (auto f : filters) {
        // Value 0 switches a filter off, yet an absent list must not turn into an empty one on
        // that path either.
        EXPECT_FALSE(f(std::nullopt, 0));
        EXPECT_FALSE(f(std::nullopt, 3));
        ASSERT_TRUE(f(List{}, 3));
    }
    EXPECT_FALSE(UserCardUtil::_selectByAllValue(std::nullopt, 0, 0, 0, 0));
    EXPECT_TRUE(UserCardUtil::_selectByAllValue(List{}, 1, 2, 3, 4)->empty());
    UserCardUtil::_parseCardLevel(std::nullopt);  // nothing to parse, nothing raised
}

// A 0 in one of the four values means that this test is not applied; the others must all hold for
// a card to stay.
struct FilterCase {
    const char* name;
    double level, rarity, elementalid, groupid;
    std::vector<int> expected;
};

TEST_F(OwnedCardLists, FiltersKeepTheGivenRecordsThatPassEveryTest) {
    // order id, card id, level, rarity, leadership, power, groupid, elementalid
    const List source = listOf({{1, 2011, 3, 4, 1, 100, 1, 2},
                                {2, 2021, 3, 2, 1, 100, 2, 2},
                                {3, 2031, 1, 4, 1, 100, 2, 5},
                                {4, 2041, 3, 4, 1, 100, 3, 5},
                                {5, 2051, 5, 5, 1, 100, 1, 7}});
    const FilterCase cases[] = {
        {"all 0", 0, 0, 0, 0, {1, 2, 3, 4, 5}}, {"level 3 and rarity 4", 3, 4, 0, 0, {1, 4}},
        {"level 3", 3, 0, 0, 0, {1, 2, 4}},     {"rarity 4", 0, 4, 0, 0, {1, 3, 4}},
        {"element 5", 0, 0, 5, 0, {3, 4}},      {"race 2", 0, 0, 0, 2, {2, 3}},
        {"all four", 3, 4, 5, 3, {4}},          {"nothing passes", 2, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        // For level 3 and rarity 4, card 2 fails on rarity 2, card 3 on level 1 and card 5 on
        // level 5, leaving 1 and 4. The survivors stay in the order of the source.
        const auto out = UserCardUtil::_selectByAllValue(source, c.level, c.rarity, c.elementalid, c.groupid);
        EXPECT_EQ(orderIds(out), c.expected) << c.name;
        // The same records, not copies.
        for (const auto& r : *out) EXPECT_NE(std::find(source.begin(), source.end(), r), source.end()) << c.name;
    }
    // The single filters share one signature, so they run from a table too. They treat 0 the same
    // way, and a value no card has gives an empty list.
    struct One {
        const char* name;
        UserCardUtil::MaybeList (*op)(const UserCardUtil::MaybeList&, double);
        double value;
        std::vector<int> expected;
    } ones[] = {
        {"level", &UserCardUtil::_selectLevelByValue, 3, {1, 2, 4}},
        {"level 0", &UserCardUtil::_selectLevelByValue, 0, {1, 2, 3, 4, 5}},
        {"rarity", &UserCardUtil::_selectRarityByValue, 5, {5}},
        {"element", &UserCardUtil::_selectAttrByElementalId, 2, {1, 2}},
        {"race", &UserCardUtil::_selectRaceByGroupId, 1, {1, 5}},
        {"race nobody has", &UserCardUtil::_selectRaceByGroupId, 9, {}},
    };
    for (const auto& o : ones) {
        const auto out = o.op(source, o.value);
        EXPECT_EQ(orderIds(out), o.expected) << o.name;
        for (const auto& r : *out) EXPECT_NE(std::find(source.begin(), source.end(), r), source.end()) << o.name;
    }
}

TEST_F(OwnedCardLists, ParseCardLevelFillsOnlyUnparsedRecordsFromTheCardTable) {
    auto unparsed = owned({1, 2023, 9, 9, 9, 9, 9, 9});
    // Records made from full stats start out parsed, so the flag is cleared by hand to make this
    // one eligible. The nines differ from the row's values and show whether it was overwritten.
    unparsed->isParsed = false;
    auto parsed = owned({2, 2023, 9, 9, 9, 9, 9, 9});
    auto unknown = owned({3, 2023, 9, 9, 9, 9, 9, 9});
    // The id is changed only after construction, so the record exists with its stats but has no
    // row to be filled from.
    unknown->cardId = 99999;
    unknown->isParsed = false;
    // The count is taken as a difference, so warnings raised earlier do not matter.
    const int warnedBefore = warnings();
    // The list shares its records with the local variables, so filling them in place is visible
    // below without a return value.
    UserCardUtil::_parseCardLevel(List{unparsed, parsed, unknown});
    // Card 2023: level 3, rarity 3, faction 2, element 2, leadership 6, power 340.
    EXPECT_TRUE(unparsed->isParsed);
    EXPECT_EQ(unparsed->level, 3);
    EXPECT_EQ(unparsed->rarity, 3);
    EXPECT_EQ(unparsed->groupid, 2);
    EXPECT_EQ(unparsed->elementalid, 2);
    EXPECT_EQ(unparsed->leadership, 6);
    EXPECT_EQ(unparsed->power, 340);
    // Already parsed: kept.
    EXPECT_EQ(parsed->level, 9);
    EXPECT_EQ(parsed->power, 9);
    // No row: left unparsed with its values, and said so.
    EXPECT_FALSE(unknown->isParsed);
    EXPECT_EQ(unknown->level, 9);
    EXPECT_EQ(warnings(), warnedBefore + 1);
}

TEST_F(OwnedCardLists, DataProviderItemsLeadBackToTheirRecordsWhileTheListHoldsThem) {
    List list = listOf({{8, 2011}, {9, 2021}});
    auto items = UserCardUtil::toDataProvider(list);
    ASSERT_TRUE(items && items->is_array());
    ASSERT_EQ(items->size(), 2u);
    // The item must lead to the very same record as the list entry, not to an equal copy.
    EXPECT_EQ(UserCardUtil::recordOf((*items)[0]), list[0]);
    EXPECT_EQ(UserCardUtil::recordOf((*items)[1]), list[1]);
    // An order id alone is not enough: the record is not searched for, it is reached through a
    // link that toDataProvider puts into the item.
    EXPECT_EQ(UserCardUtil::recordOf(json{{"cardorderid", 8}}), nullptr);
    EXPECT_EQ(UserCardUtil::recordOf(json()), nullptr);
    const json first = (*items)[0];
    // The list holds the only shared pointers to these records, so clearing it destroys them. The
    // item kept above does not prolong their life and from then on yields null, so whoever shows
    // such items must keep the list alive and check the result.
    list.clear();
    EXPECT_EQ(UserCardUtil::recordOf(first), nullptr);
}

}  // namespace
}  // namespace zentrove
