// The ladder rank rewards and the season rewards: the bands of the table, the
// player's rank, the season screen's order, slots and card, and its failures.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/utils/LooseValue.h"
#include "game/hall/LadderRankSupport.h"
#include "game/ui/card/CardView.h"
#include "game/ui/hall/HallLadderRewardItem.h"
#include "game/ui/hall/HallLadderRewardView.h"
#include "game/ui/hall/HallLadderSeasonRewardView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

namespace display = platform::display;

// Drives the rank rewards screen and the season screen opened from it, with replies scripted for
// each test. A test stores a rank record if it needs one, opens the rewards, and taps the season
// button after the reply for its route is set. Helpers read the result back from the display tree
// as frames, texts and visible icons. The season screen belongs to the rewards view, so it is
// reached through the module's view and goes when the module is left. Modules that a tap would
// open are recorders, which are asked how often they were entered and with what.
constexpr const char* SEASON = HallLadderRewardView::ROUTE_SEASON;

class LadderRewardsScreen : public LadderScreensTest {
protected:
    CModuleHallLadderReward* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHallLadderReward>(
            CModuleHallLadderReward::NAME);
    }
    // The 50 of advance lets the list lay out its rows before a test looks for them. A rank has to
    // be stored with setRank before this call, as the tests of the rank text do.
    std::shared_ptr<HallLadderRewardView> open() {
        CEngine::enterModule(CModuleHallLadderReward::NAME);
        advance(50);
        return module()->view();
    }
    void setRank(const Json& record) {
        CEngine::enterDataModule(CDataLadderMyScore::NAME);
        CEngine::setData(CDataLadderMyScore::NAME, record);
    }
    // Brings the row into the window first, because a row further down need not have an item yet.
    // Several items are found at once, so the match goes by the item's index and skips hidden
    // ones. Returns null when no shown item has that index; take what is needed from the item
    // before asking for another row, since that scrolls the list.
    HallLadderRewardItem* rowAt(HallLadderRewardView& view, int index) {
        view.list()->scrollToIndex(static_cast<unsigned>(index), 0, 0);
        advance(50);
        for (auto* node : ui().findAll("HallLadderRewardView/**/HallLadderRewardItem")) {
            auto* item = dynamic_cast<HallLadderRewardItem*>(node);
            if (item && item->index() == index && item->visible()) return item;
        }
        return nullptr;
    }
    // Gives a plain pointer into the tree, which stays the owner, so it must not be kept after the
    // screen closes. A name that is not there gives null, as the check for "reward7" relies on.
    static display::DisplayObject* part(const display::DisplayObjectPtr& root, const std::string& name) {
        return display::findDescendant(root, name).get();
    }
    // Opens the season screen with the route answering `reply`; the screen, or none.
    std::shared_ptr<HallLadderSeasonRewardView> openSeason(const Json& reply) {
        // The handler holds its own copy of the reply, so it does not depend on the caller's
        // value. It is set before the tap because the tap is what sends the request.
        scripted().onRequest(SEASON, [reply](const Json&) { return reply; });
        // ADD_FAILURE with a return is used because the ASSERT macros work only in functions
        // returning void. The caller sees null and must check it.
        if (!ui().tap("HallLadderRewardView/**/seasonButton")) {
            ADD_FAILURE() << ui().lastFailure();
            return nullptr;
        }
        advance(100);
        return module()->view() ? module()->view()->season() : nullptr;
    }
    // What slot k shows: its text and the one icon shown ("" when none).
    struct Slot {
        std::string text, icon;
        bool operator==(const Slot&) const = default;
        friend void PrintTo(const Slot& s, std::ostream* os) { *os << '"' << s.text << "\" with " << s.icon; }
    };
    // Slots count from 1. The names of all visible icons are joined, so two icons at once would
    // give "diamondIconcardIcon" and match no expected slot; comparing with one name therefore
    // also proves that the others are hidden. The box must hold all three icons, since they are
    // used without a null check.
    static Slot slot(HallLadderSeasonRewardView& season, int k) {
        auto box = display::findDescendant(season.clip(), "reward" + std::to_string(k));
        Slot s{textOf(part(box, "rewardText")), ""};
        for (const char* icon : {"diamondIcon", "cardIcon", "coinIcon"}) {
            if (part(box, icon)->visible()) s.icon += icon;
        }
        return s;
    }
    // The art's own text of a slot's amount.
    static constexpr const char* ART_TEXT = "—";
};

TEST_F(LadderRewardsScreen, TheSevenBandsShowTheirFramesAndAmountsInTableOrder) {
    setRank({{"rank", 7}, {"score", 1200}});
    auto view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 1);
    EXPECT_TRUE(scripted().sent().empty()) << "nothing is asked on entry";
    EXPECT_EQ(ui().text("HallLadderRewardView/**/myRankText"), lang("LADDER_REWARD_RANK", {{"rank", "7"}}));
    // The first band is the odd one: background frame 1 and diamonds. The six others share
    // background frame 2 and pay coins, falling from 50000 to 5000.
    struct Case {
        int bg;
        std::string reward;
        bool coin;
    } cases[] = {{1, "x100", false},  {2, "x50000", true}, {2, "x40000", true}, {2, "x30000", true},
                 {2, "x20000", true}, {2, "x10000", true}, {2, "x5000", true}};
    ASSERT_EQ(view->rows().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Rows are fetched one at a time, since rowAt scrolls the list for each index.
        auto* item = rowAt(*view, i);
        ASSERT_TRUE(item);
        // Frames count from 1 and rows from 0, so row 0 stands on frame 1 and row 6 on frame 7.
        EXPECT_EQ(frameOf(part(item->clip(), "rankMC")), i + 1);
        EXPECT_EQ(frameOf(part(item->clip(), "bgMC")), cases[i].bg);
        EXPECT_EQ(textOf(part(item->clip(), "rewardText")), cases[i].reward);
        EXPECT_EQ(part(item->clip(), "coinIcon")->visible(), cases[i].coin);
        EXPECT_EQ(part(item->clip(), "diamondIcon")->visible(), !cases[i].coin);
        EXPECT_EQ(frameOf(part(item->clip(), "iconMC")), cases[i].coin ? 2 : 1);
        EXPECT_DOUBLE_EQ(item->clip()->y(), HallLadderRewardItem::CLIP_Y);
    }
}

// A band with equal ends is written as one number, otherwise as start-end. The frame is found by
// the whole text: "2-10" gives 2, while "3" and "1-2" give 0 although they lie inside the ranks of
// the table. A row without ends gives an empty text and frame 0.
TEST_F(LadderRewardsScreen, BandTextsAndTheirFrames) {
    struct Case {
        Json row;
        std::string band;
        int frame;
    } cases[] = {
        {{{"rankstart", "1"}, {"rankend", "1"}}, "1", 1},
        {{{"rankstart", "2"}, {"rankend", "10"}}, "2-10", 2},
        {{{"rankstart", "501"}, {"rankend", "1000"}}, "501-1000", 7},
        {{{"rankstart", "3"}, {"rankend", "3"}}, "3", 0},
        {{{"rankstart", "1"}, {"rankend", "2"}}, "1-2", 0},
        {Json::object(), "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HallLadderRewardItem::bandText(c.row), c.band) << c.row.dump();
        EXPECT_EQ(HallLadderRewardItem::bandFrame(c.band), c.frame) << c.band;
    }
}

TEST_F(LadderRewardsScreen, APlayerWithoutARankSeesTheArtsOwnText) {
    // Five ways to have no rank: no record, no rank field, an empty text, and zero as number and
    // as text. In each of them the formatted rank line must not replace the text drawn in the art.
    for (const Json& record :
         {Json(nullptr), Json({{"score", 1000}}), Json({{"rank", ""}}), Json({{"rank", 0}}), Json({{"rank", "0"}})}) {
        SCOPED_TRACE(record.dump());
        setRank(record);
        ASSERT_TRUE(open());
        EXPECT_EQ(ui().text("HallLadderRewardView/**/myRankText"), "未上榜");
        // Leaving the module makes the next round build a new screen from its own record; entering
        // again while shown would add none.
        CEngine::exitModule(CModuleHallLadderReward::NAME);
        EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 0);
    }
}

TEST_F(LadderRewardsScreen, EnteringWhileShownAddsNoSecondScreen) {
    ASSERT_TRUE(open());
    CEngine::enterModule(CModuleHallLadderReward::NAME);
    advance(50);
    EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 1);
    ASSERT_TRUE(ui().tap("HallLadderRewardView/**/closeButton"));
    advance(20);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 0);
}

// Compares ranks as numbers even when one is sent as text. Sorted as text the order would be 1,
// 10, 2, and the coins would land in slot 2 in place of slot 3.
TEST_F(LadderRewardsScreen, SeasonRowsAreOrderedByRankAsNumbers) {
    ASSERT_TRUE(open());
    auto season = openSeason(Json::array(
        {{{"rank", 10}, {"coin", 3000}}, {{"rank", "2"}, {"diamond", 200}}, {{"rank", 1}, {"diamond", 300}}}));
    ASSERT_TRUE(season);
    // Comparing the whole list checks two things at once: one request was sent, and its body was
    // an empty object.
    EXPECT_EQ(scripted().sentOn(SEASON), std::vector<Json>{Json::object()});
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(onLobby(HallLadderSeasonRewardView::NAME), 1);
    EXPECT_EQ(slot(*season, 1), (Slot{"x 300", "diamondIcon"}));
    EXPECT_EQ(slot(*season, 2), (Slot{"x 200", "diamondIcon"}));
    EXPECT_EQ(slot(*season, 3), (Slot{"x 3000", "coinIcon"}));
    EXPECT_EQ(slot(*season, 4).text, ART_TEXT) << "slots beyond the rows keep the art";
    EXPECT_EQ(ui().text("HallLadderSeasonRewardView/**/tipText"), lang("HALL_SEASON_TIP"));
    // Rows without a number for a rank go after the others, in their order.
    const Json sorted = HallLadderSeasonRewardView::sortedByRank(
        Json::array({{{"rank", "x"}, {"coin", 1}}, {{"rank", 100}}, {{"coin", 2}}, {{"rank", "20"}}, 5}));
    ASSERT_EQ(sorted.size(), 4u) << "a row that is no object is left out";
    // As texts "100" would come before "20". The row with rank "x" and the one with no rank keep
    // their input order behind both numbers, and the bare 5 is dropped, which leaves four of five.
    EXPECT_EQ(sorted[0]["rank"], "20");
    EXPECT_EQ(sorted[1]["rank"], 100);
    EXPECT_EQ(sorted[2]["rank"], "x");
    EXPECT_EQ(sorted[3]["coin"], 2);
}

TEST_F(LadderRewardsScreen, SevenSeasonRowsFillSixSlotsAndACardOnlyRowKeepsTheArtsText) {
    ASSERT_TRUE(open());
    // The row of rank 7 comes first on purpose: filling slots before sorting, or cutting to six
    // before sorting, would show it and lose another row.
    Json reply = Json::array({{{"rank", 7}, {"coin", 7}},
                              {{"rank", 1}, {"cardid", 2061}, {"diamond", 300}},
                              {{"rank", 3}, {"cardid", 2031}},
                              {{"rank", 2}, {"diamond", 200}, {"coin", 99}},
                              {{"rank", 4}, {"coin", 40}},
                              {{"rank", 5}, {"coin", 50}},
                              {{"rank", 6}, {"coin", 60}}});
    auto season = openSeason(reply);
    ASSERT_TRUE(season);
    // This row has a card as well, yet its slot shows the diamond amount alone; the card goes to
    // the card view checked at the end.
    EXPECT_EQ(slot(*season, 1), (Slot{"x 300", "diamondIcon"}));
    EXPECT_EQ(slot(*season, 2), (Slot{"x 200", "diamondIcon"})) << "a diamond amount before a coin one";
    EXPECT_EQ(slot(*season, 3), (Slot{ART_TEXT, ""})) << "a card-only row: the art's text, no icon";
    EXPECT_EQ(slot(*season, 4), (Slot{"x 40", "coinIcon"}));
    EXPECT_EQ(slot(*season, 6), (Slot{"x 60", "coinIcon"}));
    EXPECT_FALSE(part(season->clip(), "reward7")) << "six slots only; rank 7 is not shown";
    ASSERT_TRUE(season->cardView()->cardinfo());
    // Rank 3 has a card too, 2031, so this also shows that the card is taken from the first row
    // after sorting.
    EXPECT_EQ(season->cardView()->cardinfo()->cardid(), 2061);
}

TEST_F(LadderRewardsScreen, TheSeasonCardOpensItsDetailsAndTheScreenCoversTheRewards) {
    ASSERT_TRUE(open());
    // The card id is sent as text here and as a number in other tests; both must lead to a card
    // that can be opened.
    auto season = openSeason(Json::array({{{"rank", 1}, {"cardid", "2061"}, {"diamond", 300}}}));
    ASSERT_TRUE(season);
    const auto* card = season->cardView().get();
    EXPECT_NEAR(card->scaleX(), 0.7929292929292929, 1e-12);
    ASSERT_TRUE(ui().tap(*card)) << ui().lastFailure();
    advance(20);
    auto& show = *recorders["CModuleCardShow"];
    ASSERT_EQ(show.entered(), 1);
    EXPECT_EQ(LooseValue::text(show.lastEnter()["card"]["cardid"]), "2061");

    // Under the season screen the season button takes no tap.
    const auto at = UiDriver::screenCentre(*ui().find("HallLadderRewardView/**/seasonButton"));
    ui().tapAt(at.x, at.y);
    advance(100);
    // The one request is that of openSeason. A second would mean that the tap went through to the
    // button below.
    EXPECT_EQ(scripted().sentOn(SEASON).size(), 1u);

    ASSERT_TRUE(ui().tap("HallLadderSeasonRewardView/**/closeButton"));
    advance(20);
    EXPECT_EQ(onLobby(HallLadderSeasonRewardView::NAME), 0);
    EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 1) << "the rank rewards are below it";
    EXPECT_TRUE(module()->isEnter());
}

TEST_F(LadderRewardsScreen, ASeasonWithoutACardTakesNoTapOnTheFace) {
    ASSERT_TRUE(open());
    auto season = openSeason(Json::array({{{"rank", 1}, {"diamond", 300}}, {{"rank", 2}, {"cardid", 2061}}}));
    ASSERT_TRUE(season);
    EXPECT_FALSE(season->cardView()->cardinfo()) << "only the first row's card is shown";
    // The outcome of the tap is left unchecked, since it may find nothing to hit. What counts is
    // that the card details were not entered.
    ui().tap(*season->cardView());
    advance(20);
    EXPECT_EQ(recorders["CModuleCardShow"]->entered(), 0);
}

TEST_F(LadderRewardsScreen, AFailedSeasonRequestOpensNoSeasonScreen) {
    struct Case {
        const char* what;
        Json reply;
        std::string message;
    } cases[] = {
        {"with a message", {{"errcode", 7}, {"errmsg", "赛季奖励暂未公布"}}, "赛季奖励暂未公布"},
        {"without a message", {{"errcode", 7}}, ""},
        {"a reply that is no list", {{"code", 200}}, ""},
    };
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT is used here so that the remaining cases still run when one fails.
        EXPECT_FALSE(openSeason(c.reply));
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(onLobby(HallLadderSeasonRewardView::NAME), 0);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_TRUE(module()->isEnter()) << "the rank rewards stay";
        // Time and a tap outside the dialogs clear the message of this case. The next cases expect
        // an empty message, which a leftover one would spoil.
        advance(1200);
        ui().tapAt(40, 40);
        advance(800);
    }
}

TEST_F(LadderRewardsScreen, LeavingTakesTheSeasonScreenWithIt) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(openSeason(Json::array({{{"rank", 1}, {"diamond", 300}}})));
    // The rewards module is left while the season screen is still open on top, and the lobby must
    // keep neither of them.
    CEngine::exitModule(CModuleHallLadderReward::NAME);
    advance(20);
    EXPECT_EQ(onLobby(HallLadderSeasonRewardView::NAME), 0);
    EXPECT_EQ(onLobby(HallLadderRewardView::NAME), 0);
}

TEST_F(LadderRewardsScreen, TheSeasonButtonClicksAndTheCloseButtonsSoundAsPanelsClosing) {
    ASSERT_TRUE(open());
    // Resets the current sound before each tap, so lastSound can only name a sound started after
    // it. The sounds are long silences and are therefore still current once the time inside
    // openSeason has passed.
    renewSounds();
    ASSERT_TRUE(openSeason(Json::array({{{"rank", 1}, {"diamond", 300}}})));
    EXPECT_EQ(lastSound(), "s_click");
    renewSounds();
    ASSERT_TRUE(ui().tap("HallLadderSeasonRewardView/**/closeButton"));
    EXPECT_EQ(lastSound(), "s_close");
    advance(20);
    renewSounds();
    ASSERT_TRUE(ui().tap("HallLadderRewardView/**/closeButton"));
    EXPECT_EQ(lastSound(), "s_close");
}

TEST_F(LadderRewardsScreen, TheRewardsAndTheSeasonMatchTheirReferences) {
    // The card's pictures are copied before any screen opens, so that they are there when the
    // season card is drawn.
    ASSERT_NO_FATAL_FAILURE(
        copyMedia({"card_big_206_1.jpg", "group_1.png", "elemental_6.png", "rarity_5.png", "bigCardBorder_5.png"}));
    setRank({{"rank", 37}});
    ASSERT_TRUE(open());
    advance(300);
    expectScreenLikeReference(ui(), "ladder_rewards.png");
    // Six rows for six slots, with rank 10 sent first, so the picture also depends on the sorting.
    ASSERT_TRUE(openSeason(Json::array({{{"rank", 10}, {"coin", 30000}},
                                        {{"rank", 1}, {"cardid", 2061}, {"diamond", 300}},
                                        {{"rank", 2}, {"diamond", 200}},
                                        {{"rank", 50}, {"coin", 20000}},
                                        {{"rank", 100}, {"coin", 10000}},
                                        {{"rank", 500}, {"coin", 5000}}})));
    // Waits for the screens to settle, since a picture taken too early could differ from the
    // reference.
    advance(600);
    expectScreenLikeReference(ui(), "ladder_season_rewards.png");
}

}  // namespace
}  // namespace zentrove::test
