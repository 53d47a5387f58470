/*
 * Checks the sorter behind the card list: its nine orders, its four filters and what it hands to
 * the view. A test builds cards with chosen values, runs an order or filter method, and compares
 * order ids in workingList(), the sorter's own result, with those in provided(), the view's data.
 * Two rules run through the tests. The value orders show copies of the records while the order-id
 * order shows the screen's own, and calling an order method does not make it the current order,
 * which is what filter picks and update() go by. That is why setCurSortType comes before an order
 * call wherever a later filter pick has to keep that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/card/SortedCardList.h"

namespace zentrove {
namespace {

using namespace test;

// Values picked so that each of the nine orders is a different one, and
// texts would order them otherwise (99 before 100, 10 before 9, 1000 before 440).
std::shared_ptr<List> nineOrderCards() {
    // order id, card id, level, rarity, leadership, power
    return listOf(
        {{99, 2011, 1, 3, 10, 1000}, {100, 2021, 2, 1, 9, 440}, {7, 2031, 10, 5, 2, 120}, {15, 2041, 3, 2, 15, 99}});
}

using SortOp = void (SelectSortUtil::*)(const std::optional<List>&, bool);

// A row of the table that two tests share. A pointer to a member function carries no default
// arguments, so calls through op must pass the list and the show flag themselves.
struct SortCase {
    const char* name;
    SortOp op;
    // Order ids from top to bottom with no filter set.
    std::vector<int> expected;
    // True when the view receives copies, false when it receives the source's own records.
    bool copies;
};

// The numbers must compare as numbers: levelHLSort puts levels 10, 3, 2, 1 as cards 7, 15, 100,
// 99, where a text comparison would place 10 between 2 and 1.
const SortCase nineOrders[] = {
    {"orderidHLSort", &SelectSortUtil::orderidHLSort, {100, 99, 15, 7}, false},
    {"levelHLSort", &SelectSortUtil::levelHLSort, {7, 15, 100, 99}, true},
    {"levelLHSort", &SelectSortUtil::levelLHSort, {99, 100, 15, 7}, true},
    {"rarityHLSort", &SelectSortUtil::rarityHLSort, {7, 99, 15, 100}, true},
    {"rarityLHSort", &SelectSortUtil::rarityLHSort, {100, 15, 99, 7}, true},
    {"leaderShipHLSort", &SelectSortUtil::leaderShipHLSort, {15, 99, 100, 7}, true},
    {"leaderShipLHSort", &SelectSortUtil::leaderShipLHSort, {7, 100, 99, 15}, true},
    {"powerHLSort", &SelectSortUtil::powerHLSort, {99, 100, 7, 15}, true},
    {"powerLHSort", &SelectSortUtil::powerLHSort, {15, 7, 100, 99}, true},
};

TEST_F(SortedCardList, EachOfTheNineOrdersShowsItsOrder) {
    for (const auto& c : nineOrders) {
        auto source = nineOrderCards();
        // Copies the pointers and not the cards, so holds() can later tell the original records
        // from copies of them.
        const List own = *source;
        // Starts with a current order that differs from eight of the nine methods called, so a
        // method that made itself current would show up in the last check.
        SelectSortUtil sorter(source, view, C::SSLIST_SORT_POWER_LH);
        (sorter.*c.op)(std::nullopt, true);
        EXPECT_EQ(orderIds(sorter.workingList()), c.expected) << c.name;
        EXPECT_EQ(orderIds(provided()), c.expected) << c.name;
        std::vector<std::string> firstThree;
        for (size_t i = 0; i < 3; ++i) firstThree.push_back(std::to_string(c.expected[i]));
        EXPECT_EQ(shownTexts(), firstThree) << c.name;
        // Compares by address: under the order-id order each shown record is one of the source's,
        // under the other eight none is.
        for (const auto& r : provided()) EXPECT_EQ(holds(own, r.get()), !c.copies) << c.name;
        // The order is not made current by calling it.
        EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_POWER_LH) << c.name;
    }
}

TEST_F(SortedCardList, SortTypesNameTheirOrders) {
    const std::pair<int, std::vector<int>> cases[] = {
        {C::SSLIST_SORT_ORDERID_HL, {100, 99, 15, 7}},    {C::SSLIST_SORT_LEVEL_HL, {7, 15, 100, 99}},
        {C::SSLIST_SORT_LEVEL_LH, {99, 100, 15, 7}},      {C::SSLIST_SORT_RARITY_HL, {7, 99, 15, 100}},
        {C::SSLIST_SORT_RARITY_LH, {100, 15, 99, 7}},     {C::SSLIST_SORT_LEADERSHIP_HL, {15, 99, 100, 7}},
        {C::SSLIST_SORT_LEADERSHIP_LH, {7, 100, 99, 15}}, {C::SSLIST_SORT_POWER_HL, {99, 100, 7, 15}},
        {C::SSLIST_SORT_POWER_LH, {15, 7, 100, 99}},
    };
    for (const auto& [type, expected] : cases) {
        SelectSortUtil sorter(nineOrderCards(), view);
        sorter.setCurSortType(type);
        // update() orders by the current type and returns the result without drawing. sortByType,
        // called next, takes the type as its argument, draws, and reports whether that type has an
        // order.
        EXPECT_EQ(orderIds(sorter.update()), expected) << type;
        EXPECT_TRUE(sorter.sortByType(type)) << type;
        EXPECT_EQ(orderIds(provided()), expected) << type;
    }
    // 12 is declared but orders nothing; 28 is no id.
    for (int type : {C::SSLIST_SORT_ORDERID_LH, 28, C::SSLIST_RACE}) {
        SelectSortUtil sorter(nineOrderCards(), view);
        // Puts a known order on the view first, so that a refused type can be seen to leave it
        // alone.
        sorter.orderidHLSort();
        // SSLIST_RACE is a filter's type, so it is refused like the ids that have no order.
        EXPECT_FALSE(sorter.sortByType(type)) << type;
        EXPECT_EQ(orderIds(provided()), (std::vector<int>{100, 99, 15, 7})) << type;
    }
}

TEST_F(SortedCardList, ShowFlagOffLeavesTheViewAsItWas) {
    SelectSortUtil sorter(nineOrderCards(), view);
    sorter.orderidHLSort();
    // Keeps the provider itself, so the later check also catches a new provider with equal
    // content.
    const auto shown = box().dataProvider;
    sorter.levelLHSort(std::nullopt, false);
    // The order is still worked out in the sorter; the flag holds back just the drawing.
    EXPECT_EQ(orderIds(sorter.workingList()), (std::vector<int>{99, 100, 15, 7}));
    EXPECT_EQ(box().dataProvider, shown);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"100", "99", "15"}));
}

// order id, card id, level, rarity, leadership, power, groupid, elementalid
std::shared_ptr<List> filterCards() {
    // Three cards share level 3 and all but card 2 have rarity 4. Card types rise with the order
    // ids, so ties can be read off the expected ids.
    return listOf({{1, 2011, 3, 4, 5, 300, 1, 1},
                   {2, 2021, 3, 2, 6, 200, 2, 2},
                   {3, 2031, 1, 4, 7, 500, 1, 3},
                   {4, 2041, 3, 4, 8, 100, 2, 1},
                   {5, 2051, 5, 4, 9, 400, 1, 2}});
}

TEST_F(SortedCardList, FiltersStayAcrossOrderPicksAndOrdersAcrossFilterPicks) {
    SelectSortUtil sorter(filterCards(), view);
    sorter.orderidHLSort();
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{5, 4, 3, 2, 1}));
    // All filters 0: every card.
    sorter.setCurSortType(C::SSLIST_SORT_LEVEL_HL);
    // The order call alone would draw this order once but leave order id current, and the next
    // filter pick would fall back to that.
    sorter.levelHLSort();
    // Level 5, then the three of level 3 by card type falling, then level 1.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{5, 4, 2, 1, 3}));
    // A rarity pick under the level order keeps the level order.
    sorter.selectRarityByValue(4);
    EXPECT_EQ(sorter.filterRarityValue(), 4);
    // Rarity 4 takes card 2 out of 5, 4, 2, 1, 3 and leaves the rest in place.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{5, 4, 1, 3}));
    // The power order picked next keeps the rarity filter.
    sorter.setCurSortType(C::SSLIST_SORT_POWER_HL);
    sorter.powerHLSort();
    // Powers 500, 400, 300 and 100. Card 2, with 200, stays out because the rarity filter is still
    // set.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{3, 5, 1, 4}));
    // Level 3 with rarity 4: only the cards that have both, still by power.
    sorter.selectLevelByValue(3);
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{1, 4}));
    // The other two filters, and back to all.
    sorter.selectLevelByValue(0);
    sorter.selectRaceByGroupId(1);
    // Cards 1, 3 and 5 have group 1. Card 1 and the others return once the level filter is 0,
    // since filters start from the full source and not from the narrowed result.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{3, 5, 1}));
    sorter.selectAttrByElementalId(2);
    // Cards 2 and 5 have element 2, but card 2 fails both the group and the rarity filter.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{5}));
    EXPECT_EQ(sorter.filterRaceValue(), 1);
    EXPECT_EQ(sorter.filterAttrValue(), 2);
    sorter.selectRaceByGroupId(0);
    sorter.selectAttrByElementalId(0);
    sorter.selectRarityByValue(0);
    // With every filter back at 0 all five cards return, in power order 500, 400, 300, 200, 100.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{3, 5, 1, 2, 4}));
    EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_POWER_HL);
}

TEST_F(SortedCardList, FilterPickUnderTheOrderIdOrderLeavesTheScreensListInThatOrder) {
    // Two cards give no rarity and pass the filter for 1 below, so an omitted rarity counts as 1.
    auto source = listOf({{99, 2011}, {7, 2021, 1, 2}, {100, 2031}, {15, 2041, 1, 2}});
    SelectSortUtil sorter(source, view);
    sorter.selectRarityByValue(1);
    // The filter pick sorts the source list itself, and all four cards stay in it. The filter
    // narrows just what is shown.
    EXPECT_EQ(orderIds(*source), (std::vector<int>{100, 99, 15, 7}));
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{100, 99}));
    // The source's own records are shown.
    for (const auto& r : provided()) EXPECT_TRUE(holds(*source, r.get()));

    // Under a value order the screen's list keeps its order.
    auto other = listOf({{99, 2011, 2}, {7, 2021, 1}, {100, 2031, 3}});
    SelectSortUtil byLevel(other, view, C::SSLIST_SORT_LEVEL_LH);
    // 0 filters nothing out, so this call simply redraws by the level order given at construction.
    byLevel.selectLevelByValue(0);
    EXPECT_EQ(orderIds(*other), (std::vector<int>{99, 7, 100}));
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{7, 99, 100}));
    for (const auto& r : provided()) EXPECT_FALSE(holds(*other, r.get()));
}

TEST_F(SortedCardList, AMarkOnAShownCopyIsNotOnTheScreensRecord) {
    auto source = nineOrderCards();
    SelectSortUtil sorter(source, view, C::SSLIST_SORT_LEVEL_HL);
    sorter.levelHLSort();
    auto shown = provided();
    ASSERT_EQ(shown.size(), 4u);
    // Marks every shown copy, so a single record shared with the source would be caught.
    for (const auto& r : shown) r->isSelected = true;
    for (const auto& own : *source) EXPECT_FALSE(own->isSelected) << own->cardOrderId;
    // A mark on a screen's record does not reach the copies of the next value order either.
    (*source)[0]->isSelected = true;
    sorter.powerLHSort();
    // The new order makes new copies, and these start unmarked even though card 99 is marked in
    // the source.
    for (const auto& r : provided()) EXPECT_FALSE(r->isSelected) << r->cardOrderId;
    // Under the order-id order the shown items are the screen's records.
    sorter.orderidHLSort();
    // orderidHLSort leaves the source's own sequence alone, so 99 is still its first card, while
    // it is second in the shown 100, 99, 15, 7.
    ASSERT_EQ(provided()[1], (*source)[0]);
    provided()[1]->isSelected = false;
    EXPECT_FALSE((*source)[0]->isSelected);
}

TEST_F(SortedCardList, ConfigDataAndUpdateNeitherRedrawNorScroll) {
    // Six cards for three visible cells, so there is room to scroll.
    auto cards = listOf({{1, 2011, 1}, {2, 2021, 2}, {3, 2031, 3}, {4, 2041, 1}, {5, 2051, 2}, {6, 2061, 3}});
    SelectSortUtil sorter(cards, view);
    sorter.orderidHLSort();
    sorter.setCurSortType(C::SSLIST_SORT_LEVEL_LH);
    // Setting the current order draws nothing; this pick with 0 is what puts the level order on
    // the view.
    sorter.selectLevelByValue(0);
    ASSERT_NO_FATAL_FAILURE(scrollDown());
    const auto shownProvider = box().dataProvider;
    // A copy of the content next to the pointer: the pointer shows whether the provider was
    // replaced, the copy whether it was changed in place.
    const auto shownItems = *shownProvider;
    const auto texts = shownTexts();
    const double at = offset();

    // The screen's list changes: a new card, one sold.
    sorter.setFilterLevelValue(1);
    auto next = listOf({{2, 2021, 2}, {4, 2041, 1}, {7, 2071, 1}, {8, 2081, 3}});
    sorter.configData(next);
    EXPECT_EQ(sorter.source(), next);
    // configData takes the new list whole and unsorted, although the level filter is already 1.
    // Filter and order wait for update().
    EXPECT_EQ(orderIds(sorter.workingList()), (std::vector<int>{2, 4, 7, 8}));
    const auto result = sorter.update();
    // Level low to high among level 1: card types 204 and 207.
    EXPECT_EQ(orderIds(result), (std::vector<int>{4, 7}));
    EXPECT_EQ(orderIds(sorter.workingList()), (std::vector<int>{4, 7}));
    EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_LEVEL_LH);
    EXPECT_EQ(sorter.filterLevelValue(), 1);
    // Lets time pass, so that a scroll or redraw started by mistake would have become visible.
    advance(300);
    EXPECT_EQ(box().dataProvider, shownProvider);
    EXPECT_EQ(*box().dataProvider, shownItems);
    EXPECT_EQ(shownTexts(), texts);
    EXPECT_EQ(offset(), at);
}

TEST_F(SortedCardList, EverySortAndFilterScrollsBackToTheTop) {
    SelectSortUtil sorter(filterCards(), view);
    // The filter calls pass 0, so all five cards stay listed and the next scrollDown still has
    // somewhere to go.
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"orderidHLSort", [&] { sorter.orderidHLSort(); }},
        {"levelHLSort", [&] { sorter.levelHLSort(); }},
        {"levelLHSort", [&] { sorter.levelLHSort(); }},
        {"rarityHLSort", [&] { sorter.rarityHLSort(); }},
        {"rarityLHSort", [&] { sorter.rarityLHSort(); }},
        {"leaderShipHLSort", [&] { sorter.leaderShipHLSort(); }},
        {"leaderShipLHSort", [&] { sorter.leaderShipLHSort(); }},
        {"powerHLSort", [&] { sorter.powerHLSort(); }},
        {"powerLHSort", [&] { sorter.powerLHSort(); }},
        {"selectRaceByGroupId", [&] { sorter.selectRaceByGroupId(0); }},
        {"selectAttrByElementalId", [&] { sorter.selectAttrByElementalId(0); }},
        {"selectLevelByValue", [&] { sorter.selectLevelByValue(0); }},
        {"selectRarityByValue", [&] { sorter.selectRarityByValue(0); }},
    };
    sorter.orderidHLSort();
    for (const auto& [name, op] : ops) {
        ASSERT_NO_FATAL_FAILURE(scrollDown());
        const double before = offset();
        op();
        // A short scroll, not a jump.
        EXPECT_EQ(offset(), before) << name;
        // 150 is long enough for the scroll to end at the top.
        advance(150);
        EXPECT_EQ(offset(), 0) << name;
        EXPECT_EQ(shownTexts().size(), 3u) << name;
    }
}

TEST_F(SortedCardList, EmptySourceShowsNoCells) {
    // An empty list and a null one must behave the same in every step below.
    for (auto source : {std::make_shared<List>(), std::shared_ptr<List>()}) {
        SelectSortUtil sorter(source, view);
        sorter.orderidHLSort();
        EXPECT_TRUE(sorter.workingList().empty());
        EXPECT_TRUE(shownTexts().empty());
        for (const auto& c : nineOrders) {
            (sorter.*c.op)(std::nullopt, true);
            EXPECT_TRUE(sorter.workingList().empty()) << c.name;
            // The provider must be set even when there are no cards, and the next line
            // dereferences it.
            ASSERT_TRUE(box().dataProvider);
            EXPECT_TRUE(box().dataProvider->empty()) << c.name;
            EXPECT_TRUE(shownTexts().empty()) << c.name;
        }
        // Filters with real values over no cards must neither fail nor bring anything up.
        sorter.selectLevelByValue(3);
        sorter.selectRaceByGroupId(1);
        sorter.selectAttrByElementalId(2);
        sorter.selectRarityByValue(4);
        EXPECT_TRUE(sorter.workingList().empty());
        EXPECT_TRUE(shownTexts().empty());
        EXPECT_TRUE(sorter.update().empty());
    }
}

TEST_F(SortedCardList, ConstructionDrawsNothingAndAGoneViewIsNoFault) {
    const auto before = box().dataProvider;
    auto source = nineOrderCards();
    {
        SelectSortUtil sorter(source, view);
        // A new sorter's working list holds the source's own records in the source's sequence, not
        // yet sorted.
        EXPECT_EQ(sorter.workingList(), *source);
        EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_ORDERID_HL);
        EXPECT_EQ(box().dataProvider, before);
    }
    SelectSortUtil sorter(source, view);
    view->removeFromParent(true);
    // Drops the test's own hold on the view after it has left its parent. The sorter is used
    // further without it.
    view.reset();
    sorter.levelHLSort();
    sorter.selectRarityByValue(3);
    // The results are still computed with no view to draw on: rarity 3 belongs to card 99 alone.
    EXPECT_EQ(orderIds(sorter.workingList()), (std::vector<int>{99}));
}

}  // namespace
}  // namespace zentrove
