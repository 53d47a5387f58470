/*
 * Checks the card catalogue from the outside: which card stands for a type, how entries are
 * sorted, paged and filtered, and what a close, a failed reply or a late one leaves behind. Most
 * tests set the card table with useCards and the owned ids with own before open, because the reply
 * must be ready when the module asks for it. They then tap parts by name and read back slots,
 * texts and the scene stack. Taps on cards end in the recording details module, so the catalogue
 * stays up. The last test compares the whole screen with a reference picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/sound/CSoundManager.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/LooseValue.h"
#include "game/handbook/HandbookTestSupport.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using test::cardRow;
using test::manyTypes;
using C = CSelectListItemTypeConsts;

class HandbookScreen : public test::HandbookFixture {};

// A type takes one slot however many rows it has. Type 201 is owned as 2011, "2015", 2013, so its
// slot holds 2013; type 202 is not owned, so 2029 stands for it under the blank head.
TEST_F(HandbookScreen, AnOwnedTypeShowsItsLastCardAndAnUnownedOneItsSmallestLocked) {
    // One race and rarity: the slots follow the card ids.
    ASSERT_NO_FATAL_FAILURE(useCards(json::array(
        {cardRow(2011, 201, 3, 1, "card_head_201_1.png"), cardRow(2013, 201, 3, 1, "card_head_201_1.png"),
         cardRow(2015, 201, 3, 1, "card_head_202_1.png"),
         // The smallest as numbers is 2029; as texts "10020" would come first.
         cardRow(10020, 202, 3, 1, "card_head_202_1.png"), cardRow(2029, 202, 3, 1, "card_head_202_1.png")})));
    // The last id counts, not the highest; an id may come as a text.
    own({{"201", json::array({2011, "2015", 2013})}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(shownCards(), (std::vector<int>{2013, 2029}));
    EXPECT_EQ(pictureOf(1), "media/card_head_201_1.png");
    EXPECT_EQ(pictureOf(2), "media/card_head_0000.png");
    EXPECT_EQ(text("card1/cardName"), lang("CARD_NAME_201"));
    EXPECT_EQ(text("pTxt"), "1/2");

    // The blank head is only the look of a locked slot: details still gets the table's own
    // headpic, plus a locked key that an owned card does not carry.
    struct Tap {
        int slot;
        int cardid;
        bool locked;
    };
    for (const Tap& t : {Tap{1, 2013, false}, Tap{2, 2029, true}}) {
        SCOPED_TRACE(t.slot);
        // The recorder counts over the whole test, so the second tap is measured from the total
        // the first one left, not from zero.
        const int before = details->entered();
        ASSERT_TRUE(tap("card" + std::to_string(t.slot)));
        ASSERT_EQ(details->entered(), before + 1);
        const json& card = details->lastEnter()["card"];
        EXPECT_EQ(LooseValue::whole(card["cardid"]), t.cardid);
        EXPECT_EQ(card.value("locked", false), t.locked);
        EXPECT_EQ(card.contains("locked"), t.locked) << "an owned card goes to details as it is";
        EXPECT_EQ(LooseValue::text(card["headpic"]), t.cardid == 2013 ? "card_head_201_1.png" : "card_head_202_1.png");
    }
}

// Both types are of race 1, so rarity decides the order: 5 lands in slot 1 and 2 in slot 2. The
// frame number equals the rarity.
TEST_F(HandbookScreen, TheRarityFrameFollowsTheEntryAndTakesNoTaps) {
    ASSERT_NO_FATAL_FAILURE(useCards(json::array({cardRow(2011, 201, 5, 1), cardRow(2021, 202, 2, 1)})));
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto& [slot, frame] : std::map<int, int>{{1, 5}, {2, 2}}) {
        auto* clip = dynamic_cast<platform::display::TimelineClip*>(
            ui().find(path("card" + std::to_string(slot) + "/rarityMC")));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentFrame(), frame);
        EXPECT_TRUE(ui().visible(path("card" + std::to_string(slot) + "/rarityMC")));
    }
    // The frame lies over the picture: a press on the picture's edge, under the frame, still opens details.
    const auto at = test::UiDriver::screenPosition(*view()->slot(0)->picture());
    ASSERT_TRUE(ui().tapAt(at.x + 3, at.y + 3));
    settle();
    ASSERT_EQ(details->entered(), 1);
    EXPECT_EQ(LooseValue::whole(details->lastEnter()["card"]["cardid"]), 2011);
}

// Four rows leave two types: 101 is the hero and 202 has showinbook "0". Of the remaining 201 and
// 203 only 203 is owned, hence 1/2, although the reply names three types.
TEST_F(HandbookScreen, TheHeroAndHiddenRowsNeverShowNorCount) {
    ASSERT_NO_FATAL_FAILURE(useCards(json::array({cardRow(1011, 101, 5, 1), cardRow(2011, 201, 3, 1),
                                                  cardRow(2021, 202, 3, 1, "", "0"), cardRow(2031, 203, 3, 1)})));
    // Owned or not, the hero and a row kept out of the catalogue stay out.
    own({{"101", json::array({1011})}, {"202", json::array({2021})}, {"203", json::array({2031})}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(shownCards(), (std::vector<int>{2011, 2031}));
    EXPECT_EQ(text("pTxt"), "1/2");
    EXPECT_EQ(HandBookData::totalCardInHandBook(), 2);
    EXPECT_EQ(HandBookData::gettedCardInHandBook(), 1);
    auto* fill = ui().find(path("pBar/mmc"));
    ASSERT_NE(fill, nullptr);
    // One type owned of two puts the fill at 95; the tolerance lets a slightly rounded width pass.
    EXPECT_NEAR(fill->width(), 95, 0.5);
}

TEST_F(HandbookScreen, TwentyFiveEntriesPageAsTwelveTwelveAndOne) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(25)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Entries 0 to 11, 12 to 23 and 24: a started page counts as a page. The taps below rely on
    // the third one.
    ASSERT_EQ(view()->pages().size(), 3u);
    EXPECT_EQ(text("pTxt"), "0/25");
    EXPECT_EQ(shownCards().size(), 12u);
    const auto first = shownCards();
    // Previous on the first page changes nothing.
    ASSERT_TRUE(tap("preBtn"));
    EXPECT_EQ(view()->currentPage(), 0);
    EXPECT_EQ(shownCards(), first);
    ASSERT_TRUE(tap("nextBtn"));
    const auto second = shownCards();
    EXPECT_EQ(second.size(), 12u);
    EXPECT_NE(second, first);
    ASSERT_TRUE(tap("nextBtn"));
    EXPECT_EQ(view()->currentPage(), 2);
    const auto third = shownCards();
    ASSERT_EQ(third.size(), 1u);
    // A short page has to hide the slots it does not fill, or they would go on showing cards of
    // the page before.
    EXPECT_TRUE(shown(1));
    for (int i = 2; i <= 12; ++i) EXPECT_FALSE(shown(i)) << i;
    // Next on the last page changes nothing; both buttons stay on show.
    EXPECT_TRUE(ui().visible(path("nextBtn")));
    ASSERT_TRUE(tap("nextBtn"));
    EXPECT_EQ(view()->currentPage(), 2);
    EXPECT_EQ(shownCards(), third);
    ASSERT_TRUE(tap("preBtn"));
    EXPECT_EQ(shownCards(), second);
}

TEST_F(HandbookScreen, FiltersNarrowThePagesFromTheFirstAndLeaveTheProgress) {
    // Type 301 + i has rarity 1 + i % 5 and race 1 + i % 4; race 4 is all rarity 4 here.
    auto rows = manyTypes(25);
    // Table values are texts, so both the compare and the new value are texts. The change moves
    // type 316 (i = 15) from rarity 1 to rarity 4, for example.
    for (auto& row : rows)
        if (row["groupid"] == "4") row["rarity"] = "4";
    ASSERT_NO_FATAL_FAILURE(useCards(rows));
    own({{"301", json::array({3011})}, {"306", json::array({3061})}});
    ASSERT_NO_FATAL_FAILURE(open());
    // Starting from the second page makes the first choice prove that it brings the view back to
    // page 0.
    ASSERT_TRUE(tap("nextBtn"));
    ASSERT_EQ(view()->currentPage(), 1);

    // The choices add up: a pick replaces its own filter and leaves the other in force. Rarity 1
    // alone gives four cards, race 4 on top of it none, and rarity 4 then the six of race 4.
    // Lifting the race puts 3091, 3141 and 3191, of races 1 to 3, before those six.
    struct Pick {
        const char* button;
        std::string row;
        std::vector<int> cards;  // in order
    };
    const Pick picks[] = {
        {"filterRarityBtn", lang("SSLIST_RARITY_1"), {3011, 3211, 3061, 3111}},
        {"filterRaceBtn", lang("GROUP_NAME_4"), {}},
        {"filterRarityBtn", lang("SSLIST_RARITY_4"), {3041, 3081, 3121, 3161, 3201, 3241}},
        {"filterRaceBtn", lang("SSLIST_RACE"), {3091, 3141, 3191, 3041, 3081, 3121, 3161, 3201, 3241}},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.row);
        ASSERT_NO_FATAL_FAILURE(choose(p.button, p.row));
        EXPECT_FALSE(view()->filterBar()->visible()) << "a choice hides the bar";
        EXPECT_EQ(view()->currentPage(), 0);
        EXPECT_EQ(shownCards(), p.cards);
        EXPECT_EQ(text("pTxt"), "2/25") << "filtering leaves the progress";
        EXPECT_EQ(HandBookData::totalCardInHandBook(), 25);
    }
    // The SSLIST_RACE row means no race filter and is stored as 0, while the rarity picked before
    // it stays at 4.
    EXPECT_EQ(view()->rarityFilter(), 4);
    EXPECT_EQ(view()->raceFilter(), 0);
    EXPECT_EQ(text("filterBar/filterRaceBtnText"), lang("SSLIST_RACE"));
    EXPECT_EQ(text("filterBar/filterRarityBtnText"), lang("SSLIST_RARITY_4"));
    // The lists keep the last choice marked.
    for (const auto& [list, marked] : {std::pair{view()->rarityList(), 4}, std::pair{view()->raceList(), 0}})
        for (const auto& item : *list) {
            EXPECT_EQ(item["type"], list == view()->rarityList() ? C::SSLIST_FILTER_RARITY : C::SSLIST_FILTER_RACE);
            EXPECT_EQ(item["isSelected"].get<bool>(), item["value"] == marked) << item.dump();
        }
}

// A tap elsewhere must close the bar whether it hits nothing or a card that has its own action.
TEST_F(HandbookScreen, TheFilterButtonTogglesTheBarAndAnyOtherTapHidesIt) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(3)));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(view()->filterBar()->visible());
    ASSERT_TRUE(tap("filterBtn"));
    EXPECT_TRUE(ui().visible(path("filterBar/filterRaceBtnText")));
    EXPECT_TRUE(ui().visible(path("filterBar/filterRarityBtnText")));
    ASSERT_TRUE(tap("filterBtn"));
    EXPECT_FALSE(view()->filterBar()->visible());
    ASSERT_TRUE(tap("filterBtn"));
    // The bare screen, beside the grid.
    ASSERT_TRUE(ui().tapAt(30, 600));
    settle();
    EXPECT_FALSE(view()->filterBar()->visible());
    ASSERT_TRUE(tap("filterBtn"));
    ASSERT_TRUE(tap("card1"));
    EXPECT_FALSE(view()->filterBar()->visible());
}

TEST_F(HandbookScreen, EntriesGoByRaceThenRarityDownThenCardIdAcrossPages) {
    // Ids and values compared as numbers: "10" after "9", "10021" after "2021".
    json rows = json::array();
    // Races go in descending and rarities ascending, the reverse of the expected order, so rows
    // left unsorted would fail.
    const int races[] = {10, 9, 2};
    int type = 400;
    for (int race : races)
        for (int rarity = 1; rarity <= 5; ++rarity) {
            // Two types of a race and rarity: the larger id first in the table and as a text.
            type += 2;
            // The first round makes 10402 and 2403: 2403 is the smaller number but the later text.
            rows.push_back(cardRow(10000 + type, type, rarity, race));
            rows.push_back(cardRow(2000 + type + 1, type + 1, rarity, race));
        }
    ASSERT_NO_FATAL_FAILURE(useCards(rows));
    ASSERT_NO_FATAL_FAILURE(open());
    std::vector<std::tuple<int, int, int>> seen;
    for (const auto& page : view()->pages())
        for (const auto& e : page)
            seen.emplace_back(LooseValue::whole(e["groupid"]), LooseValue::whole(e["rarity"]),
                              LooseValue::whole(e["cardid"]));
    // 3 races by 5 rarities by 2 types. An assert, because front and back below are undefined on
    // an empty vector.
    ASSERT_EQ(seen.size(), 30u);
    auto sorted = seen;
    // Comparing with a sorted copy checks the whole order at once, page edges included. The card
    // ids are unique, so just one order can match.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
        return std::get<2>(a) < std::get<2>(b);
    });
    EXPECT_EQ(seen, sorted);
    EXPECT_EQ(std::get<0>(seen.front()), 2);
    EXPECT_EQ(std::get<1>(seen.front()), 5);
    EXPECT_EQ(std::get<0>(seen.back()), 10);
    // The page break falls after the twelfth, in the middle of race 9.
    ASSERT_EQ(view()->pages()[0].size(), 12u);
    // Race 2 takes entries 0 to 9, and the two rarity 5 cards of race 9 take 10 and 11. Entry 12
    // is therefore race 9, rarity 4.
    EXPECT_EQ(LooseValue::whole(view()->pages()[1].front()["groupid"]), 9);
    EXPECT_EQ(LooseValue::whole(view()->pages()[1].front()["rarity"]), 4);
    ASSERT_TRUE(tap("nextBtn"));
    EXPECT_EQ(shownCards().front(), std::get<2>(seen[12]));
}

// A reply with an errcode still opens the screen, which can then be closed as usual. No entries
// are built, not even the locked ones that the three table rows would otherwise give.
TEST_F(HandbookScreen, AFailedReplyShowsTheServersMessageOverAnEmptyGrid) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(3)));
    reply = {{"errcode", 500}, {"errmsg", "图鉴暂时无法打开"}};
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(module()->loading());
    EXPECT_EQ(ui().shownMessage(), "图鉴暂时无法打开");
    EXPECT_TRUE(shownCards().empty());
    EXPECT_TRUE(view()->pages().empty());
    // The tap in the corner dismisses the message; the buttons are tried after that.
    ui().tapAt(5, 5);
    settle();
    EXPECT_EQ(ui().shownMessage(), "");
    // There is no page to turn to or redraw here, so Next has to cope with an empty list.
    ASSERT_TRUE(tap("nextBtn"));
    EXPECT_TRUE(shownCards().empty());
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(HandbookScreen, AMalformedCardsTextCountsAsNothingOwned) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(4)));
    // A good reply carries cards as a text holding an object. The cases break that in turn: a text
    // that does not parse, a text that parses to an array, a number and null.
    for (const json& bad : {json("{not json"), json("[1,2]"), json(42), json(nullptr)}) {
        SCOPED_TRACE(bad.dump());
        reply = {{"cards", bad}};
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(shownCards().size(), 4u);
        EXPECT_EQ(text("pTxt"), "0/4");
        EXPECT_EQ(pictureOf(1), "media/card_head_0000.png");
        ASSERT_TRUE(tap("closeBtn"));
        // open() waits only until a view is on stage. A leftover view would end that wait at once,
        // and the next round would check the old pages.
        ASSERT_EQ(view(), nullptr);
    }
}

// A type named in the reply does not fall back to its locked card: 201 has the row 2011, but its
// last id 2019 has no row, so the type disappears. 202 has no last id at all, and 999 has no row
// in the table.
TEST_F(HandbookScreen, AnOwnedIdWithoutRowIsLeftOutOfPagesAndCounts) {
    ASSERT_NO_FATAL_FAILURE(useCards(json::array({cardRow(2011, 201, 3, 1), cardRow(2021, 202, 3, 1)})));
    own({{"201", json::array({2019})}, {"202", json::array()}, {"999", json::array({9991})}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(shownCards().empty());
    EXPECT_EQ(text("pTxt"), "0/0");
    auto* fill = ui().find(path("pBar/mmc"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->width(), 0) << "no types: an empty bar, no division by zero";
}

TEST_F(HandbookScreen, ClosingPopsTheScene) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(3)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Kept from before the close to search the stack for it: that another scene is running does
    // not prove this one was removed.
    auto scene = module()->scene();
    ASSERT_EQ(QELDirector::o().runningScene(), scene);
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    const auto& stack = QELDirector::o().sceneStack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), scene), 0);
    // Exit when not entered does nothing.
    CEngine::exitModule(CModuleHandbook::NAME);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(HandbookScreen, AReplyAfterTheExitPushesNothing) {
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(3)));
    // open() would install an answer at once; here the request has to stay waiting while the
    // module is left.
    CEngine::enterModule(CModuleHandbook::NAME);
    settle(100);
    ASSERT_EQ(scripted().waitingCount(), 1);
    EXPECT_TRUE(module()->loading());
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "the scene waits for the reply";
    CEngine::exitModule(CModuleHandbook::NAME);
    EXPECT_FALSE(module()->loading());
    // The result shows that the reply still found its waiting request, and yet no view or scene
    // may come of it.
    EXPECT_TRUE(scripted().reply(CModuleHandbook::ROUTE_GET, {{"cards", "{}"}}));
    settle();
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    // The next entry starts over and shows.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(shownCards().size(), 3u);
}

TEST_F(HandbookScreen, CloseSoundsAsAPanelClosingAndTheOtherButtonsClick) {
    // Fresh silent sounds under the button sounds' names: only a new press plays them.
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    const auto renew = [&] {
        for (const char* name : {"s_click", "s_close"}) {
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
    };
    // Compares the sound object itself, so one still current from before the last renew() matches
    // neither name and gives "none".
    const auto last = [&] {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return std::string("none");
    };
    // Fourteen types make two pages, so nextBtn and preBtn each have a page to turn.
    ASSERT_NO_FATAL_FAILURE(useCards(manyTypes(14)));
    ASSERT_NO_FATAL_FAILURE(open());
    struct Press {
        const char* part;
        const char* sound;
    };
    // The order matters: filterBtn has to open the bar before the rarity button inside it can be
    // pressed.
    for (const Press& p : {Press{"nextBtn", "s_click"}, Press{"preBtn", "s_click"}, Press{"filterBtn", "s_click"},
                           Press{"filterBar/filterRarityBtnText", "s_click"}, Press{"card2", "s_click"}}) {
        SCOPED_TRACE(p.part);
        renew();
        ASSERT_TRUE(tap(p.part));
        EXPECT_EQ(last(), p.sound);
        // The rarity button brings up the picker, which must be gone before card2 is pressed.
        CEngine::exitModule(CModuleScrollSelector::NAME);
    }
    renew();
    ASSERT_TRUE(ui().tapAt(30, 600));
    settle();
    EXPECT_EQ(last(), "none") << "the bare screen plays nothing";
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_EQ(last(), "s_close");
}

// A suite name of its own lets a gtest filter run the picture comparison apart from the behaviour
// tests.
class HandbookScreenshot : public test::HandbookFixture {};

TEST_F(HandbookScreenshot, TheFirstPageMatchesTheReference) {
    // The build's own cards: some owned, the rest with the blank head.
    own({{"201", json::array({2001, 2012})},
         {"206", json::array({2061})},
         {"8003", json::array({80031})},
         {"10002", json::array({100021})}});
    // The head pictures are taken from pages built on the same reply, so the files the slots ask
    // for are in place before the screen opens.
    std::vector<std::string> media;
    for (const auto& page : HandBookData(reply).getAllCard())
        for (const auto& e : page) media.push_back(LooseValue::text(e["headpic"]));
    // Cards may share a picture. unique drops only neighbours that are equal, so the names are
    // sorted first.
    std::sort(media.begin(), media.end());
    media.erase(std::unique(media.begin(), media.end()), media.end());
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tap("filterBtn"));
    // Turns the loop longer than tap() does, so that the opened bar and the pictures have time to
    // settle before the comparison.
    settle(1000);
    test::expectScreenLikeReference(ui(), "handbook.png");
}

}  // namespace
}  // namespace zentrove
