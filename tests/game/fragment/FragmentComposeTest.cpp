/*
 * Tests the exchange in which a player turns card fragments into a card, from the plain rules up
 * to a screenshot. The rule tests call FragmentRules directly; the rest share one fixture that
 * opens the real module against a scripted server, taps the screen and then compares the view, the
 * shared player data and the requests sent. Account data and replies have to be in place before
 * the step that reads them. Time is moved by hand through advance and settle, so a wait stands
 * wherever a dialog or a scene needs to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/fragment/CModuleFragment.h"
#include "game/support/CardUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/fragment/CardFragmentRenderer.h"
#include "game/ui/fragment/CardFragmentView.h"
#include "game/ui/fragment/FragmentRules.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using C = CSelectListItemTypeConsts;

// --- the plain rules ---

TEST(FragmentRulesTest, TheClockCountsAllItsHours) {
    // The hours are not cut into days, and a part of a second is dropped. 90061000 ms is 90061 s,
    // or 25 h, 1 min and 1 s, giving 25:01:01, while 500 ms gives zeros throughout. Hours take at
    // least two digits and grow as needed, as in 100000:00:00.
    struct Case {
        unsigned long long ms;
        const char* shown;
    } cases[] = {{3661000, "01:01:01"},
                 {3660000, "01:01:00"},
                 {500, "00:00:00"},
                 {0, "00:00:00"},
                 {86399000, "23:59:59"},
                 {90061000, "25:01:01"},
                 {360000000000ULL, "100000:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(FragmentRules::clock(c.ms), c.shown) << c.ms;
}

// A list may come as JSON text or as an array, with numbers or strings in it, and the ids come out
// as text. A field that does not yield an array, such as broken text, an object, a number or null,
// gives an empty list instead of an error.
TEST(FragmentRulesTest, IdListsAreReadDefensively) {
    struct Case {
        Json field;
        std::vector<std::string> ids;
    } cases[] = {
        {"[2051, \"2061\"]", {"2051", "2061"}},
        {Json::array({2071}), {"2071"}},
        {"not json", {}},
        {"{\"a\": 1}", {}},
        {42, {}},
        {nullptr, {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FragmentRules::idList(c.field, "cardlist"), c.ids) << c.field.dump();
}

TEST(FragmentRulesTest, OffersPutTheRandomRowsFirstAndSkipIdsWithoutARow) {
    const Json table = Json::array({{{"id", "1"}, {"cardid", "-1"}},
                                    {{"id", "2"}, {"cardid", "-2"}},
                                    {{"id", "3"}, {"cardid", "700"}},
                                    {{"id", "4"}, {"cardid", "800"}},
                                    {{"id", "5"}, {"cardid", "700"}}});
    // Rows 1 and 2 have the random card ids -1 and -2 and come first without being listed. Then
    // 800 finds row 4, 999 has no row and is skipped, and 700 finds row 5, which replaced row 3.
    // The VIP list follows: 700 gives row 5 once more, now marked vip, and 111 is skipped. An id
    // on both lists thus makes two offers.
    const Json offers = FragmentRules::offers(FragmentRules::rowsByCard(table), {"800", "999", "700"}, {"700", "111"});
    std::vector<std::string> ids;
    std::vector<bool> vip;
    for (const auto& o : offers) {
        ids.push_back(o["id"]);
        vip.push_back(o["vip"]);
    }
    // The later row of card 700 wins.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "4", "5", "5"}));
    EXPECT_EQ(vip, (std::vector<bool>{false, false, false, false, true}));
}

// --- the screen ---

class FragmentFixture : public test::CardUiTest {
protected:
    std::vector<std::string> bundles() const override {
        return {"msgbox.bundle", "card.bundle", "card_selector.bundle", "fragment.bundle"};
    }
    // The card detail module is swapped for a recorder, so that a tap on a picture can be counted
    // without opening the real screen. The starter scene lies below the exchange, which lets a
    // test see what is left once the exchange closes.
    void SetUp() override {
        CardUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_0000.png"}));
        details = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleCardShow");
        ASSERT_TRUE(details);
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        account(20, 10000000, 1000);
        // The handlers read the reply members when a request arrives, so a test can assign
        // combineReply or refreshReply in the middle of its run, as long as it does so before the
        // confirming tap.
        scripted().onRequest(CardFragmentView::ROUTE_COMBINE, [this](const Json&) { return combineReply; });
        scripted().onRequest(CardFragmentView::ROUTE_REFRESH, [this](const Json&) { return refreshReply; });
        settle(100);
    }
    // Sets the figures the screen checks against, also while it is open. The tests use this to run
    // short of coins or diamonds between two taps.
    void account(int level, long long coin, long long diamond) {
        CEngine::setData("CDataUserInfo", {{"level", level}, {"coin", coin}, {"diamond", diamond}});
        ButtonService::reset();
        ButtonService::inst().unlockButton();
    }
    // The lists are passed on as they come, JSON text or a malformed value, so that a test can
    // send either. The default time of 3661000 ms is 1 h, 1 min and 1 s.
    Json info(unsigned fragments, Json cardlist, Json vip, unsigned long long left = 3661000) {
        return {{"fragmentInfo", fragments}, {"cardlist", cardlist}, {"vip", vip}, {"leftTime", left}};
    }
    // The reply is scripted first because entering the module sends the request. The wait ends as
    // soon as the view is on the stage, after 1000 ms at most, and the 300 ms that follow already
    // count against the running clock. Call it under ASSERT_NO_FATAL_FAILURE: its own ASSERT ends
    // this helper, not the test.
    void open(const Json& reply) {
        scripted().onRequest(CModuleFragment::ROUTE_INFO, reply);
        CEngine::enterModule(CModuleFragment::NAME);
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the exchange did not show";
        settle(300);
    }
    CModuleFragment* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleFragment>(CModuleFragment::NAME);
    }
    CardFragmentView* view() { return module() ? module()->view().get() : nullptr; }
    // Advances in steps of 20 ms rather than in one jump, so that whatever runs per frame sees the
    // steps between. A time that is no multiple of 20 is rounded up: 50 gives three steps, or 60
    // ms.
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    std::vector<std::string> shownIds() {
        std::vector<std::string> out;
        for (const auto& r : *view()->shown()) out.push_back(LooseValue::text(r["id"]));
        return out;
    }
    // The grid reuses its cells, so a cell is found by the index it shows now and has to be
    // visible as well. Null means that no visible cell shows that offer.
    CardFragmentRenderer* cell(int index) {
        for (const auto& unit : view()->grid()->units()) {
            auto* c = dynamic_cast<CardFragmentRenderer*>(unit.get());
            if (c && c->index() == index && c->visible()) return c;
        }
        return nullptr;
    }
    // A null cell or an absent part counts as not visible.
    bool visible(CardFragmentRenderer* c, const std::string& part) {
        auto p = c ? c->part(part) : nullptr;
        return p && p->visible();
    }
    // Taps the cell's own tap area. The picture and the lock answer a tap in their own way, so
    // their tests tap those parts directly.
    void pick(int index) {
        auto* c = cell(index);
        ASSERT_TRUE(c) << "no cell " << index;
        ASSERT_TRUE(ui().tap(*c->tapArea())) << ui().lastFailure();
        settle();
    }
    // Adds its own failure with the reason and then returns false, so the ASSERT_TRUE around a
    // call stops the test there. The wait lets whatever the tap opened appear.
    bool tapPart(const std::string& name) {
        auto p = view()->part(name);
        const bool ok = p && ui().tap(*p);
        if (!ok) ADD_FAILURE() << "tap " << name << ": " << ui().lastFailure();
        settle(400);
        return ok;
    }
    // The first wait lets the question box settle before it is tapped; the second leaves time for
    // the scripted reply and for what it changes on the screen.
    void confirmQuestion() {
        settle(1200);
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
        settle(400);
    }
    // The box closes by a tap on itself, so there is no button to look for.
    void dismissMessage() {
        settle(1200);
        ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
        settle(400);
    }
    // Grey is read from the filters on the button. A grey button can still be tapped, which is why
    // some tests tap it in that state and expect that nothing is asked or sent.
    bool composeGrey() {
        auto btn = view()->part("composeBtn");
        return btn && !btn->filters().empty();
    }
    // Reads the count from the player data module rather than from the label, so that a test can
    // tell the shared figure from the shown one.
    unsigned sharedCount() {
        return CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME)->fragment();
    }

    // The name key of a composed card is its id without the last digit: 2061 leads to
    // CARD_NAME_206.
    Json combineReply = {{"status", 200}, {"cardid", 2061}};
    Json refreshReply = {{"status", 200}, {"cardlist", "[]"}, {"vip", "[]"}};
    std::shared_ptr<test::RecordingModule> details;
    std::shared_ptr<QCpuLayerScene> starter;
};

class FragmentComposeTest : public FragmentFixture {};

TEST_F(FragmentComposeTest, OffersFollowTheRandomRowsThenTheListsSkippingUnknownIds) {
    // The ids lead to table rows: 2051 to row 6, 2061 to row 3 and 2071 to row 4. With the random
    // rows 1 and 2 in front that gives 1, 2, 6, 3, 4, and the last one, from the vip list, carries
    // the mark.
    struct Case {
        const char* what;
        Json cardlist, vip;
        std::vector<std::string> ids;
        std::vector<bool> vipMarks;
    } cases[] = {
        {"plain and VIP ids, unknown ones skipped",
         "[2051, 99999, \"2061\"]",
         "[2071, 88888]",
         {"1", "2", "6", "3", "4"},
         {false, false, false, false, true}},
        {"malformed lists give the random rows alone", "not json", 42, {"1", "2"}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open(info(7, c.cardlist, c.vip)));
        EXPECT_EQ(shownIds(), c.ids);
        std::vector<bool> marks;
        for (const auto& r : *view()->shown()) marks.push_back(r.value("vip", false));
        EXPECT_EQ(marks, c.vipMarks);
        EXPECT_EQ(view()->text("fragmentCount"), "7");
        EXPECT_EQ(sharedCount(), 7u);
        EXPECT_EQ(view()->text("coin"), "0");
        EXPECT_TRUE(composeGrey());
        // Leaving the module drops the view, so the next case opens a new one with its own reply.
        CEngine::exitModule(CModuleFragment::NAME);
        settle();
        EXPECT_FALSE(view());
    }
}

TEST_F(FragmentComposeTest, TheCountdownShowsOneSecondLessAtOnceAndStopsAtZero) {
    // One second is taken off as soon as the clock shows. 3661 s starts as 3660, or 01:01:00, and
    // after the first full second 3659 is left, or 01:00:59.
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[]", "[]", 3661000)));
    // Opening took 300 ms of the first second.
    EXPECT_EQ(view()->text("leftTime"), "01:01:00");
    settle(700);
    EXPECT_EQ(view()->text("leftTime"), "01:00:59");
    CEngine::exitModule(CModuleFragment::NAME);
    settle();
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[]", "[]", 500)));
    // 500 ms is less than the second taken off at once, so the clock is held at zero rather than
    // wrapping below it.
    EXPECT_EQ(view()->text("leftTime"), "00:00:00");
    settle(2000);
    EXPECT_EQ(view()->text("leftTime"), "00:00:00");
    CEngine::exitModule(CModuleFragment::NAME);
    settle();
    // More than a day: every hour shows.
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[]", "[]", 90061000)));
    EXPECT_EQ(view()->text("leftTime"), "25:01:00");
}

TEST_F(FragmentComposeTest, AFailedFirstRequestShowsNothingAndStaysEntered) {
    scripted().onRequest(CModuleFragment::ROUTE_INFO, Json{{"errcode", 500}});
    CEngine::enterModule(CModuleFragment::NAME);
    settle(500);
    // The view is made on a good reply, not on entering, so an errcode leaves it null. The loading
    // flag has to fall all the same.
    EXPECT_FALSE(view());
    EXPECT_TRUE(module()->isEnter());
    EXPECT_FALSE(module()->loading());
    EXPECT_TRUE(ui().shownMessages().empty());
}

TEST_F(FragmentComposeTest, ChoosingTogglesAndMovesThePick) {
    ASSERT_NO_FATAL_FAILURE(open(info(50, "[2051]", "[]")));
    // The choice is kept in two places that have to agree: chosen() holds the row, and isSelected
    // marks it among the shown rows. Moving the pick therefore has to clear the mark of the old
    // row as well as set the new one, or two cells would look chosen.
    ASSERT_NO_FATAL_FAILURE(pick(1));  // the random A offer
    EXPECT_EQ(LooseValue::text(view()->chosen()["id"]), "2");
    EXPECT_EQ(view()->text("coin"), "60000");
    EXPECT_FALSE(composeGrey());
    EXPECT_TRUE((*view()->shown())[1]["isSelected"].get<bool>());
    EXPECT_TRUE(visible(cell(1), "selectBg"));

    ASSERT_NO_FATAL_FAILURE(pick(2));  // another one: the old pick is let go
    EXPECT_EQ(LooseValue::text(view()->chosen()["id"]), "6");
    EXPECT_FALSE((*view()->shown())[1]["isSelected"].get<bool>());
    EXPECT_FALSE(visible(cell(1), "selectBg"));
    EXPECT_TRUE(visible(cell(2), "selectBg"));
    EXPECT_EQ(view()->text("coin"), "120000");

    ASSERT_NO_FATAL_FAILURE(pick(2));  // the same again: no pick
    // Null stands for no choice, and the coin label falls back to 0 with it.
    EXPECT_TRUE(view()->chosen().is_null());
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_TRUE(composeGrey());
    EXPECT_TRUE(visible(cell(2), "background"));
    EXPECT_FALSE(visible(cell(2), "selectBg"));
}

TEST_F(FragmentComposeTest, ComposeChecksNothingChosenThenCoinsThenFragmentsThenAsks) {
    // The checks run in a fixed order and end at the first that fails, so the steps below mend one
    // lack at a time and expect the next message.
    ASSERT_NO_FATAL_FAILURE(open(info(10, "[]", "[]")));
    ASSERT_TRUE(tapPart("composeBtn"));
    EXPECT_TRUE(ui().shownMessages().empty()) << "nothing chosen, nothing happens";
    EXPECT_TRUE(ui().shownMessages("QuestionBox").empty());

    ASSERT_NO_FATAL_FAILURE(pick(0));  // 30 fragments, 300000 coins: both lacking, the coins speak first
    account(20, 1000, 0);
    ASSERT_TRUE(tapPart("composeBtn"));
    EXPECT_EQ(ui().shownMessage(), lang("NO_COIN_TIP"));
    ASSERT_NO_FATAL_FAILURE(dismissMessage());

    // Coins are now ample, which leaves the 10 fragments against the 30 needed. The 0 diamonds do
    // not matter, as composing reaches its question without them.
    account(20, 10000000, 0);
    ASSERT_TRUE(tapPart("composeBtn"));
    EXPECT_EQ(ui().shownMessage(), lang("CARD_FRAGMENT_MSG1"));
    ASSERT_NO_FATAL_FAILURE(dismissMessage());

    ASSERT_NO_FATAL_FAILURE(pick(1));  // 6 fragments of 10
    ASSERT_TRUE(tapPart("composeBtn"));
    EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("CARD_FRAGMENT_MSG2"));
    EXPECT_TRUE(scripted().sentOn(CardFragmentView::ROUTE_COMBINE).empty()) << "nothing goes before the answer";
}

TEST_F(FragmentComposeTest, SuccessLowersTheSharedCountThenShowsTheBigCardAndTheMessage) {
    ASSERT_NO_FATAL_FAILURE(open(info(45, "[]", "[]")));
    ASSERT_NO_FATAL_FAILURE(pick(0));
    ASSERT_TRUE(tapPart("composeBtn"));
    ASSERT_NO_FATAL_FAILURE(confirmQuestion());
    const auto sent = scripted().sentOn(CardFragmentView::ROUTE_COMBINE);
    ASSERT_EQ(sent.size(), 1u);
    // The request names the offer by its row id, not by a card id: a random offer has no real card
    // until the server has answered.
    EXPECT_EQ(sent[0], (Json{{"id", "1"}}));
    // 45 fragments less the 30 of the first offer leave 15, on the label and in the player data
    // alike.
    EXPECT_EQ(view()->text("fragmentCount"), "15");
    EXPECT_EQ(sharedCount(), 15u);
    EXPECT_TRUE(view()->chosen().is_null());
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_TRUE(composeGrey());
    EXPECT_FALSE((*view()->shown())[0]["isSelected"].get<bool>());
    // The big card first; the message only once it is confirmed.
    EXPECT_TRUE(ui().shownMessages().empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<RewardBoxBigCard>(QELDialogQueue::o().currentDialog()));
    // The wait lets the big card finish appearing; the tap then confirms it, and the message
    // follows.
    settle(1000);
    ui().tapAt(40, 40);
    settle(1500);
    EXPECT_EQ(ui().shownMessage(), lang("CARD_FRAGMENT_MSG3", {{"value1", lang("CARD_NAME_206")}}));
    ASSERT_NO_FATAL_FAILURE(dismissMessage());

    // A failed compose changes nothing.
    combineReply = {{"errcode", 500}};
    // The second offer costs 6 of the 15 fragments, so the question comes up and the request goes
    // out. With an errcode in the reply the count and the pick both stay, and the player can try
    // again without choosing anew.
    ASSERT_NO_FATAL_FAILURE(pick(1));
    ASSERT_TRUE(tapPart("composeBtn"));
    ASSERT_NO_FATAL_FAILURE(confirmQuestion());
    EXPECT_EQ(scripted().sentOn(CardFragmentView::ROUTE_COMBINE).size(), 2u);
    EXPECT_EQ(view()->text("fragmentCount"), "15");
    EXPECT_EQ(LooseValue::text(view()->chosen()["id"]), "2");
    EXPECT_TRUE(ui().shownMessages().empty());

    // The count is read again when the screen comes back on the stage.
    CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME)->setFragment(3);
    // Covering the scene and uncovering it again brings the view back on the stage, which is when
    // it reads the 3 set above.
    auto above = std::make_shared<QCpuLayerScene>("above");
    QELDirector::o().pushScene(above);
    settle();
    QELDirector::o().popScene();
    settle();
    EXPECT_EQ(view()->text("fragmentCount"), "3");
}

// Figures beyond what the count and the clock hold, or no figures at all, are held to their range; a composed card
// the table lacks still ends with the message, without a name.
TEST_F(FragmentComposeTest, WildFiguresAreHeldAndAnUnknownComposedCardStillEndsInTheMessage) {
    // 5e9 goes past the largest 32-bit count and is held at 4294967295, while -5 is held at 0.
    // 1e15 ms is 1e12 s; less the second taken off at once that is 999999999999 s, or 277777777 h,
    // 46 min and 39 s. Digits in a string are read as a number, other text as 0.
    const struct {
        Json fragments;
        Json left;
        unsigned count;
        const char* clock;
    } cases[] = {{5e9, 1e15, 4294967295u, "277777777:46:39"},
                 {-5, -1000, 0u, "00:00:00"},
                 {"abc", "x", 0u, "00:00:00"},
                 {"45", "3661000", 45u, "01:01:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragments.dump());
        ASSERT_NO_FATAL_FAILURE(
            open({{"fragmentInfo", c.fragments}, {"cardlist", "[]"}, {"vip", "[]"}, {"leftTime", c.left}}));
        EXPECT_EQ(sharedCount(), c.count);
        EXPECT_EQ(view()->text("leftTime"), c.clock);
        CEngine::exitModule(CModuleFragment::NAME);
        settle();
    }
    combineReply = {{"status", 200}, {"cardid", 999999}};
    ASSERT_NO_FATAL_FAILURE(open(info(45, "[]", "[]")));
    ASSERT_NO_FATAL_FAILURE(pick(0));
    ASSERT_TRUE(tapPart("composeBtn"));
    ASSERT_NO_FATAL_FAILURE(confirmQuestion());
    settle(1000);
    ui().tapAt(40, 40);
    settle(1500);
    EXPECT_EQ(ui().shownMessage(), lang("CARD_FRAGMENT_MSG3", {{"value1", ""}}));
}

TEST_F(FragmentComposeTest, ARefreshClearsTheChoiceAndRemarksVipOffers) {
    ASSERT_NO_FATAL_FAILURE(open(info(45, "[2051]", "[2071]")));
    // Card 2071 comes from the vip list here, so row 4 stands last, at index 3, and is the one
    // picked next.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "2", "6", "4"}));
    ASSERT_NO_FATAL_FAILURE(pick(3));
    ASSERT_EQ(LooseValue::text(view()->chosen()["id"]), "4");
    // The new reply lists 2071 as a plain card. Row 4 therefore moves to index 2 and has to lose
    // its VIP mark, both in the row and in the cell.
    refreshReply = {{"status", 200}, {"cardlist", "[2071]"}, {"vip", "[]"}};
    ASSERT_TRUE(tapPart("refreshBtn"));
    EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("CARD_FRAGMENT_MSG4", {{"value1", 100}}));
    ASSERT_NO_FATAL_FAILURE(confirmQuestion());
    ASSERT_EQ(scripted().sentOn(CardFragmentView::ROUTE_REFRESH).size(), 1u);
    EXPECT_EQ(ui().shownMessage(), lang("CARD_FRAGMENT_MSG5"));
    ASSERT_NO_FATAL_FAILURE(dismissMessage());
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "2", "4"}));
    // The default of true makes the check fail if the row carries no vip field at all.
    EXPECT_FALSE((*view()->shown())[2].value("vip", true));
    EXPECT_FALSE(visible(cell(2), "viplogo"));
    // The old pick is gone: the compose button sends nothing.
    EXPECT_TRUE(view()->chosen().is_null());
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_TRUE(composeGrey());
    ASSERT_TRUE(tapPart("composeBtn"));
    EXPECT_TRUE(ui().shownMessages("QuestionBox").empty());
    EXPECT_TRUE(scripted().sentOn(CardFragmentView::ROUTE_COMBINE).empty());
    // The countdown went on.
    EXPECT_NE(view()->text("leftTime"), "01:01:00");

    // Too few diamonds: the no-diamond dialog, nothing sent.
    account(20, 10000000, 10);
    // The question comes before the diamonds are checked, so it has to be confirmed even with 10
    // diamonds against a price of 100. The number of requests stays at 1.
    ASSERT_TRUE(tapPart("refreshBtn"));
    ASSERT_NO_FATAL_FAILURE(confirmQuestion());
    EXPECT_EQ(scripted().sentOn(CardFragmentView::ROUTE_REFRESH).size(), 1u);
}

TEST_F(FragmentComposeTest, FiltersApplyTogetherAndHideTheRandomOffersByFaction) {
    // 2061 rarity 5 faction 1, 2071 rarity 5 faction 2, 2051 rarity 4 faction 4, 80031 rarity 4 faction 1.
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[2061, 2071, 2051, 80031]", "[]")));
    // Each step keeps the filter of the other kind from the steps before. Rarity 4 leaves the
    // random row 2 with rows 6 and 7; adding faction 1 leaves 7 alone, as a random row has no
    // faction to match. Rarity 0 lifts that filter and brings back 3, and faction 0 brings back
    // the rest.
    struct Step {
        int type, value;
        std::vector<std::string> ids;
    } steps[] = {
        {C::SSLIST_FILTER_RARITY, 5, {"1", "3", "4"}},
        {C::SSLIST_FILTER_RARITY, 4, {"2", "6", "7"}},
        {C::SSLIST_FILTER_RACE, 1, {"7"}},
        {C::SSLIST_FILTER_RARITY, 0, {"3", "7"}},
        {C::SSLIST_FILTER_RACE, 0, {"1", "2", "3", "4", "6", "7"}},
    };
    for (const auto& s : steps) {
        // Handed to the view directly, in the form in which a choice is reported, so these steps
        // need no picker on the screen.
        view()->onFilterPicked({{"type", s.type}, {"value", s.value}, {"text", "x"}});
        EXPECT_EQ(shownIds(), s.ids) << s.type << " " << s.value;
    }
    // The bar and its backdrop come and go together.
    ASSERT_TRUE(tapPart("filterBtn"));
    EXPECT_TRUE(view()->filterBar()->visible());
    ASSERT_TRUE(ui().tapAt(600, 300));
    settle();
    EXPECT_FALSE(view()->filterBar()->visible());
}

TEST_F(FragmentComposeTest, ThePickerSetsTheFilterItsCaptionAndClearsThePick) {
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[2061, 2051]", "[]")));
    ASSERT_NO_FATAL_FAILURE(pick(1));
    ASSERT_TRUE(tapPart("filterBtn"));
    ASSERT_TRUE(view()->filterBar()->visible());
    // On the caption, which lies over the button.
    ASSERT_TRUE(ui().tap(*view()->part("filterRarityBtnText"))) << ui().lastFailure();
    settle();
    EXPECT_FALSE(view()->filterBar()->visible()) << "the bar goes when the picker comes";
    // The picker may take several frames to open, so the test waits for it, up to 1000 ms.
    for (int i = 0; i < 100 && !test::OptionPicker::shown(); ++i) advance(10);
    ASSERT_TRUE(test::OptionPicker::shown());
    ui().frame();
    auto* row = test::OptionPicker::row(ui(), lang("SSLIST_RARITY_5"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ui().tap(*row)) << ui().lastFailure();
    settle();
    EXPECT_EQ(view()->rarity(), 5);
    // Rarity 5 leaves the random row 1 and row 3 of card 2061. Row 2, which was picked, is no
    // longer listed; keeping the pick would let the player compose an offer that is not on the
    // screen.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(view()->text("filterRarityBtnText"), lang("SSLIST_RARITY_5"));
    EXPECT_TRUE(view()->chosen().is_null());
    EXPECT_EQ(view()->text("coin"), "0");
}

TEST_F(FragmentComposeTest, TheRulesOpenAndCloseAndTheCloseButtonLeaves) {
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[]", "[]")));
    EXPECT_FALSE(ui().visible("CardFragmentView/**/ruleContent"));
    ASSERT_TRUE(tapPart("ruleBtn"));
    EXPECT_TRUE(ui().visible("CardFragmentView/**/ruleContent")) << ui().lastFailure();
    ASSERT_TRUE(tapPart("okBtn"));
    EXPECT_FALSE(ui().visible("CardFragmentView/**/ruleContent"));
    ASSERT_TRUE(tapPart("closeBtn"));
    // The module object outlives its view: it can still be asked after closing, when view() is
    // already null.
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(view());
    EXPECT_EQ(QELDirector::o().currentCpuScene(), starter) << "the exchange's scene went";
}

// --- the offer cell ---

class FragmentOfferCellTest : public FragmentFixture {};

TEST_F(FragmentOfferCellTest, TheSLockBelowItsLevelGivesWayToVipAndTheLevel) {
    // Level 10 lies below the level that opens S offers; level 15, used further down, does not.
    // The cells in order are the random S row, the random A row, card 2051 of rarity 4 and the VIP
    // card 2071 of rarity 5.
    account(10, 10000000, 0);
    ASSERT_NO_FATAL_FAILURE(open(info(100, "[2051]", "[2071]")));
    auto* s = cell(0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(visible(s, "locked"));
    EXPECT_TRUE(visible(s, "rarityS") && visible(s, "nameBgS"));
    EXPECT_FALSE(visible(s, "rarityA") || visible(s, "nameBgA"));
    // A random offer has no card to show and takes this general picture, which SetUp has copied.
    EXPECT_EQ(s->picture()->source(), "media/card_head_0000.png");
    EXPECT_FALSE(visible(cell(1), "locked")) << "an A offer is never locked";
    EXPECT_FALSE(visible(cell(2), "locked"));
    EXPECT_TRUE(visible(cell(3), "viplogo"));
    EXPECT_FALSE(visible(cell(3), "locked")) << "a VIP S offer is open below the level";
    EXPECT_FALSE(visible(cell(0), "viplogo"));

    // A tap on the lock tells why and picks nothing.
    ASSERT_TRUE(ui().tap(*s->part("locked"))) << ui().lastFailure();
    settle();
    EXPECT_EQ(ui().shownMessage(), lang("CARD_FRAGMENT_LOCKED"));
    EXPECT_TRUE(view()->chosen().is_null());
    ASSERT_NO_FATAL_FAILURE(dismissMessage());
    CEngine::exitModule(CModuleFragment::NAME);
    settle();

    account(15, 10000000, 0);
    ASSERT_NO_FATAL_FAILURE(open(info(100, "[]", "[]")));
    EXPECT_FALSE(visible(cell(0), "locked"));
}

TEST_F(FragmentOfferCellTest, AReusedCellShowsNoStaleLock) {
    account(10, 10000000, 0);
    ASSERT_NO_FATAL_FAILURE(open(info(100, "[]", "[]")));
    auto* c = cell(0);
    ASSERT_TRUE(c);
    // Feeds one cell with row after row, the way a grid reuses it. The refresh follows setData so
    // that the parts are drawn from the new row.
    const auto draw = [&](const char* cardid, bool vip) {
        c->setData({{"id", "9"}, {"cardid", cardid}, {"fragment", "5"}, {"vip", vip}, {"isSelected", false}});
        c->doRefreshData();
    };
    // A locked S offer stands before each other kind, so each of those is drawn on a cell that has
    // just shown the lock; the order of the cases is part of the test. Rarity 3 shows neither
    // badge, and card 2061 is locked when plain but open when vip.
    struct Case {
        const char* cardid;
        bool vip, locked, s, a;
    } cases[] = {
        {"-1", false, true, true, false},   {"-2", false, false, false, true},
        {"-1", false, true, true, false},   {"2021", false, false, false, false},  // rarity 3
        {"-1", false, true, true, false},   {"2061", true, false, true, false},
        {"2061", false, true, true, false}, {"80031", false, false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cardid);
        draw(k.cardid, k.vip);
        EXPECT_EQ(visible(c, "locked"), k.locked);
        EXPECT_EQ(visible(c, "rarityS"), k.s);
        EXPECT_EQ(visible(c, "rarityA"), k.a);
        EXPECT_EQ(visible(c, "viplogo"), k.vip);
    }
    draw("2021", false);
    auto name = std::dynamic_pointer_cast<platform::display::TextField>(c->part("itemName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), lang("CARD_NAME_202"));
    auto cost = std::dynamic_pointer_cast<platform::display::TextField>(c->part("fragment"));
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->text(), "5");
}

TEST_F(FragmentOfferCellTest, APictureTapOpensCardDetailsOnlyForACard) {
    // Cell 0 is a random offer and cell 2 is card 2051. A picture tap is handled apart from the
    // pick: for a real card it enters the detail module, here the recorder, and the choice stays
    // as it was.
    ASSERT_NO_FATAL_FAILURE(open(info(0, "[2051]", "[]")));
    ASSERT_TRUE(ui().tap(*cell(0)->picture())) << ui().lastFailure();
    settle();
    EXPECT_EQ(details->entered(), 0) << "a random offer has no details";
    ASSERT_TRUE(ui().tap(*cell(2)->picture())) << ui().lastFailure();
    settle();
    ASSERT_EQ(details->entered(), 1);
    EXPECT_EQ(LooseValue::whole(details->lastEnter()["card"]["cardid"]), 2051);
    EXPECT_TRUE(view()->chosen().is_null()) << "the picture does not pick";
}

class FragmentComposeScreenshot : public FragmentFixture {};

TEST_F(FragmentComposeScreenshot, TheExchangeMatchesTheReference) {
    // Level 10 keeps the plain S offers locked, so the one picture holds locked, open, chosen and
    // VIP cells together.
    account(10, 1234567, 321);
    // The pictures have to be on disk before the exchange opens and its cells load them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_206_1.png", "card_head_207_1.png", "card_head_205_1.png"}));
    ASSERT_NO_FATAL_FAILURE(open(info(45, "[2061, 2051]", "[2071]")));
    ASSERT_NO_FATAL_FAILURE(pick(1));
    // The screen has to come to rest before it is compared. The countdown runs on through these
    // waits, so changing them can change the clock in the picture.
    settle(1000);
    test::expectScreenLikeReference(ui(), "compose_screen.png");
}

}  // namespace
}  // namespace zentrove
