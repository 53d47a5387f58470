/*
 * Puts the sort and filter menu through its paces with a live SelectSortUtil, card list and option
 * picker. A test builds a sorter over a small card list, hands it to a SelectSortMenu, and then
 * either opens a list, waits for the picker and taps a row, or gives an item straight to onPick.
 * The outcome is read back from the sorter's current order and filter values, the records handed
 * to the view, the visible cell texts and the marks in the menu's own lists. Building a sorter
 * draws nothing, so tests that compare cells call orderidHLSort first. Opening a picker takes time
 * as well, so a tap must come after waitForPicker.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/support/OptionPicker.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/card/SortedCardList.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"

namespace zentrove {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Expected texts go through the same lookup as the game's, so the tests hold whatever the wording
// of the language data is.
std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// The card list with the picker's art in the application folder.
class SortMenu : public SortedCardList {
protected:
    void SetUp() override {
        SortedCardList::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the application folder is used.
        if (HasFatalFailure()) return;
        fs::create_directories(appDir() / "asset/bundle");
        // Called without options, copy_file throws when the target already exists, so the
        // application folder must not hold this bundle yet.
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/card_selector.bundle",
                      appDir() / "asset/bundle/card_selector.bundle");
    }

    bool pickerShown() { return OptionPicker::shown(); }
    // Advances in steps of 10, at most 100 times, and stops as soon as the picker is up. A fatal
    // failure in here ends just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void waitForPicker() {
        for (int i = 0; i < 100 && !pickerShown(); ++i) advance(10);
        ASSERT_TRUE(pickerShown());
        // One more frame after the picker is up, before a test looks for rows or taps them.
        ui().frame();
    }
    // Taps the picker's row of that text, then lets the picker close.
    void tapOption(const std::string& text) {
        auto* row = OptionPicker::row(ui(), text);
        // Fatal, because the next lines dereference the row.
        ASSERT_NE(row, nullptr) << text;
        ASSERT_TRUE(UiDriver::isShown(*row)) << text;
        ASSERT_TRUE(ui().tap(*row)) << ui().lastFailure();
        ui().frame();
        EXPECT_FALSE(pickerShown());
    }
    static std::vector<std::string> texts(const Json& list) {
        std::vector<std::string> out;
        // An item without the key yields an empty text rather than being skipped, so positions
        // still match the list.
        for (const auto& item : list) out.push_back(item.value("text", ""));
        return out;
    }
    static std::vector<int> ints(const Json& list, const char* key) {
        std::vector<int> out;
        // A missing key reads as -1, which stays apart from 0, the value of the "all" options. A
        // value stored as text would throw here, so a match also proves that the list holds
        // numbers.
        for (const auto& item : list) out.push_back(item.value(key, -1));
        return out;
    }
    static std::vector<bool> marks(const Json& list) {
        std::vector<bool> out;
        for (const auto& item : list) out.push_back(item.value("isSelected", false));
        return out;
    }
};

// Builds a new list on each call, so reordering or marks in one test do not reach another. Powers
// all differ, while levels, rarities and leaderships contain ties that bring the card type into
// play.
std::shared_ptr<List> menuCards() {
    // order id, card id, level, rarity, leadership, power, groupid, elementalid
    return listOf({{1, 2011, 1, 4, 10, 300, 1, 1},
                   {2, 2021, 3, 2, 2, 200, 2, 2},
                   {3, 2031, 1, 4, 15, 500, 1, 3},
                   {4, 2041, 3, 4, 9, 100, 2, 1},
                   {5, 2051, 5, 1, 9, 400, 1, 2}});
}

TEST_F(SortMenu, ListsHoldTheOptionsOfEachButton) {
    SelectSortUtil sorter(menuCards(), view);
    SelectSortMenu menu(sorter);
    const auto& sorts = *menu.sortList();
    // 12 and 28 are absent on purpose: 12 is declared without an order and 28 is no id, so neither
    // may be offered.
    EXPECT_EQ(ints(sorts, "type"), (std::vector<int>{11, 21, 22, 23, 24, 25, 26, 27, 29}));
    EXPECT_EQ(texts(sorts),
              (std::vector<std::string>{
                  lang("SSLIST_SORT_ORDERID_HL"), lang("SSLIST_SORT_LEVEL_HL"), lang("SSLIST_SORT_LEVEL_LH"),
                  lang("SSLIST_SORT_RARITY_HL"), lang("SSLIST_SORT_RARITY_LH"), lang("SSLIST_SORT_LEADERSHIP_HL"),
                  lang("SSLIST_SORT_LEADERSHIP_LH"), lang("SSLIST_SORT_POWER_HL"), lang("SSLIST_SORT_POWER_LH")}));
    // The first entry is marked because a new sorter starts with the order-id order, high to low.
    EXPECT_EQ(marks(sorts), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    // Both sides of the comparison above come from lang(), so they would also agree if both were
    // empty. This check rules that out.
    for (const auto& t : texts(sorts)) EXPECT_FALSE(t.empty());

    const struct {
        const Json& list;
        int type;
        const char* key;
    } stars[] = {{*menu.levelList(), 40, "SSLIST_LEVEL"}, {*menu.rarityList(), 60, "SSLIST_RARITY"}};
    for (const auto& s : stars) {
        // Round brackets matter here: they make six copies of the type, while braces would make a
        // list of the two numbers.
        EXPECT_EQ(ints(s.list, "type"), std::vector<int>(6, s.type));
        EXPECT_EQ(ints(s.list, "value"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        std::vector<std::string> expected{lang(s.key)};
        // Value 0 uses the bare key and the others add their number, so level 3 is looked up as
        // SSLIST_LEVEL_3.
        for (int v = 1; v <= 5; ++v) expected.push_back(lang(std::string(s.key) + "_" + std::to_string(v)));
        EXPECT_EQ(texts(s.list), expected);
        EXPECT_EQ(marks(s.list), (std::vector<bool>{true, false, false, false, false, false}));
        EXPECT_FALSE(expected[0].empty());
    }
    // Race and element: only "all" until first opened.
    EXPECT_EQ(texts(*menu.raceList()), std::vector<std::string>{lang("SSLIST_RACE")});
    EXPECT_EQ(ints(*menu.raceList(), "groupid"), std::vector<int>{0});
    EXPECT_EQ(ints(*menu.raceList(), "type"), std::vector<int>{30});
    EXPECT_EQ(texts(*menu.attrList()), std::vector<std::string>{lang("SSLIST_ATTR")});
    EXPECT_EQ(ints(*menu.attrList(), "elementalid"), std::vector<int>{0});
    EXPECT_EQ(ints(*menu.attrList(), "type"), std::vector<int>{50});
}

TEST_F(SortMenu, RaceAndElementListsTakeTheTableRowsOnTheirFirstOpening) {
    // A faction without a name is no option.
    putTable("group", Json::array({{{"groupid", "1"}}, {{"groupid", "9"}}, {{"groupid", "3"}}}));
    SelectSortUtil sorter(menuCards(), view);
    SelectSortMenu menu(sorter);
    // The second pass proves that reopening does not append the table rows again: the list must
    // still have three entries.
    for (int opening = 0; opening < 2; ++opening) {
        menu.openFilterList(C::SSLIST_RACE);
        ASSERT_NO_FATAL_FAILURE(waitForPicker());
        // Compares the list objects themselves, so the picker works on the menu's own list and not
        // on an equal copy.
        EXPECT_EQ(OptionPicker::module()->items(), menu.raceList());
        // Closes the picker without a choice, which leaves the mark on "all". If it stayed open,
        // the next waitForPicker would succeed at once on the old picker.
        CEngine::exitModule(CModuleScrollSelector::NAME);
        EXPECT_EQ(texts(*menu.raceList()),
                  (std::vector<std::string>{lang("SSLIST_RACE"), lang("GROUP_NAME_1"), lang("GROUP_NAME_3")}))
            << opening;
        // The table holds its ids as texts, the option list as numbers. Rows 1, 9 and 3 become 0,
        // 1, 3, with 0 for "all" and 9 dropped for want of a name.
        EXPECT_EQ(ints(*menu.raceList(), "groupid"), (std::vector<int>{0, 1, 3})) << opening;
        EXPECT_EQ(marks(*menu.raceList()), (std::vector<bool>{true, false, false})) << opening;
    }
    menu.openFilterList(C::SSLIST_ATTR);
    ASSERT_NO_FATAL_FAILURE(waitForPicker());
    CEngine::exitModule(CModuleScrollSelector::NAME);
    std::vector<std::string> elements{lang("SSLIST_ATTR")};
    for (int e = 1; e <= 7; ++e) elements.push_back(lang("CARD_ATTR_NAME_" + std::to_string(e)));
    EXPECT_EQ(texts(*menu.attrList()), elements);
    EXPECT_EQ(ints(*menu.attrList(), "elementalid"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ints(*menu.attrList(), "type"), std::vector<int>(8, 50));
}

TEST_F(SortMenu, PickingAnOrderThenAFilterReordersAndNarrowsTheShownCells) {
    auto cards = menuCards();
    SelectSortUtil sorter(cards, view);
    // Draws the first cells. Without it the view would have nothing from this sorter to compare
    // with.
    sorter.orderidHLSort();
    SelectSortMenu menu(sorter);
    auto caption = std::make_shared<TextField>();
    scene->normalLayer().addChild(caption);
    menu.setFilterCaption(C::SSLIST_RARITY, caption);
    std::vector<Json> picked;
    menu.onPicked = [&](const Json& item) { picked.push_back(item); };
    // The view has room for three cells, so of the five cards 5, 4, 3, 2, 1 the first three are
    // seen.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"5", "4", "3"}));

    menu.openSortList();
    ASSERT_NO_FATAL_FAILURE(waitForPicker());
    ASSERT_NO_FATAL_FAILURE(tapOption(lang("SSLIST_SORT_LEADERSHIP_LH")));
    // Leadership 2, 9, 9, 10, 15; the two 9s by card type, rising.
    EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_LEADERSHIP_LH);
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{2, 4, 5, 1, 3}));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"2", "4", "5"}));
    // Picking moves the mark: the first entry loses it and the seventh, leadership low to high,
    // gains it.
    EXPECT_EQ(marks(*menu.sortList()),
              (std::vector<bool>{false, false, false, false, false, false, true, false, false}));

    menu.openFilterList(C::SSLIST_RARITY);
    ASSERT_NO_FATAL_FAILURE(waitForPicker());
    ASSERT_NO_FATAL_FAILURE(tapOption(lang("SSLIST_RARITY_4")));
    EXPECT_EQ(sorter.filterRarityValue(), 4);
    EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_LEADERSHIP_LH);
    // Rarity 4 belongs to cards 1, 3 and 4. Taken out of 2, 4, 5, 1, 3 they keep their leadership
    // order and become 4, 1, 3.
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"4", "1", "3"}));
    EXPECT_EQ(caption->text(), lang("SSLIST_RARITY_4"));
    EXPECT_EQ(marks(*menu.rarityList()), (std::vector<bool>{false, false, false, false, true, false}));
    // onPicked reports order picks and filter picks alike, in the order they were made.
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].value("type", 0), C::SSLIST_SORT_LEADERSHIP_LH);
    EXPECT_EQ(picked[1].value("value", 0), 4);
}

TEST_F(SortMenu, EachPickIsAppliedByItsType) {
    // One pick and the complete state expected after it. For the rarity order, cards 4, 3 and 1
    // share rarity 4 and go by falling card type, followed by card 2 with rarity 2 and card 5 with
    // rarity 1.
    struct Case {
        const char* name;
        Json item;
        int sortType;
        double level, race, attr, rarity;
        // The order ids of the whole list given to the view, not just of the three visible cells.
        std::vector<int> shown;
    } cases[] = {
        {"rarity order", {{"type", 23}, {"text", "r"}}, 23, 0, 0, 0, 0, {4, 3, 1, 2, 5}},
        {"power order", {{"type", 29}, {"text", "p"}}, 29, 0, 0, 0, 0, {4, 2, 1, 5, 3}},
        {"race", {{"type", 30}, {"text", "g"}, {"groupid", 2}}, 11, 0, 2, 0, 0, {4, 2}},
        {"element", {{"type", 50}, {"text", "e"}, {"elementalid", 1}}, 11, 0, 0, 1, 0, {4, 1}},
        {"level", {{"type", 40}, {"text", "l"}, {"value", 3}}, 11, 3, 0, 0, 0, {4, 2}},
        {"rarity", {{"type", 60}, {"text", "s"}, {"value", 4}}, 11, 0, 0, 0, 4, {4, 3, 1}},
        // A sort id without an order changes nothing.
        {"declared only", {{"type", 12}, {"text", "x"}}, 11, 0, 0, 0, 0, {5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        // A new sorter for each case, so a filter from one pick cannot narrow the next.
        SelectSortUtil sorter(menuCards(), view);
        sorter.orderidHLSort();
        SelectSortMenu menu(sorter);
        const struct {
            int type;
            std::shared_ptr<TextField> caption;
        } captions[] = {{30, std::make_shared<TextField>()},
                        {40, std::make_shared<TextField>()},
                        {50, std::make_shared<TextField>()},
                        {60, std::make_shared<TextField>()}};
        // Order types such as 23 and 29 match none of the four captions, so after an order pick
        // all four must still be empty.
        for (const auto& cap : captions) menu.setFilterCaption(cap.type, cap.caption);
        int calls = 0;
        menu.onPicked = [&](const Json&) { ++calls; };
        // Starts away from the top, at offset -100, so that a scroll back to 0 can be told from no
        // scroll at all.
        ASSERT_NO_FATAL_FAILURE(scrollDown());
        menu.onPick(c.item);
        // The scroll back to the top is animated, so it needs time to end before the offset is
        // read.
        advance(150);
        EXPECT_EQ(sorter.curSortType(), c.sortType) << c.name;
        EXPECT_EQ(sorter.filterLevelValue(), c.level) << c.name;
        EXPECT_EQ(sorter.filterRaceValue(), c.race) << c.name;
        EXPECT_EQ(sorter.filterAttrValue(), c.attr) << c.name;
        EXPECT_EQ(sorter.filterRarityValue(), c.rarity) << c.name;
        EXPECT_EQ(orderIds(provided()), c.shown) << c.name;
        // Reading a const Json with [] requires the key to exist, so every case's item must carry
        // both type and text.
        const int type = c.item["type"];
        const bool applied = type != 12;
        EXPECT_EQ(calls, applied ? 1 : 0) << c.name;
        EXPECT_EQ(offset(), applied ? 0 : -100) << c.name;
        // Only that filter's caption takes the text.
        for (const auto& cap : captions)
            EXPECT_EQ(cap.caption->text(), cap.type == type ? c.item["text"].get<std::string>() : "") << c.name;
    }
}

TEST_F(SortMenu, AMenuGoneWhileItsPickerIsOpenIsNotCalledBack) {
    SelectSortUtil sorter(menuCards(), view);
    sorter.orderidHLSort();
    // Held by pointer so that the menu can be destroyed in mid-test while the sorter and the
    // picker live on.
    auto menu = std::make_unique<SelectSortMenu>(sorter);
    menu->openSortList();
    ASSERT_NO_FATAL_FAILURE(waitForPicker());
    menu.reset();
    // The row still closes the picker, but its pick must go nowhere. Had it been applied, the list
    // would read 4, 3, 1, 2, 5 instead of the order-id order checked below.
    ASSERT_NO_FATAL_FAILURE(tapOption(lang("SSLIST_SORT_RARITY_HL")));
    EXPECT_EQ(sorter.curSortType(), C::SSLIST_SORT_ORDERID_HL);
    EXPECT_EQ(orderIds(provided()), (std::vector<int>{5, 4, 3, 2, 1}));
}

}  // namespace
}  // namespace zentrove
