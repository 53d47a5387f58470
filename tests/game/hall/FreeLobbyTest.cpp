// The free-fight lobby: the count as the server gives it and as its push
// renews it, close, start with the free-fight guide, deck, failed counts and
// entries while it is shown.
#include <gtest/gtest.h>

#include "game/hall/HallTestSupport.h"
#include "game/module/hall/CModuleHall.h"
#include "game/module/hall/CModuleHallFree.h"
#include "game/ui/hall/HallFreeIntroView.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

constexpr const char* kTimes = CModuleHallFree::ROUTE_TIMES;

// Fixture in which the test plays the server: the count request waits until open() answers it, and
// later counts arrive through push(). The modules named in recorded() are looked up in rec, where
// tests read how often they were entered and with what.
class FreeLobby : public HallTest {
protected:
    std::vector<const char*> recorded() const override { return {"CModuleBattleDouble", "CModuleCardGroup"}; }
    // The recorder and the simulated phone are set by one test only; for the others these resets
    // act on null pointers and do nothing.
    void TearDown() override {
        ane.reset();
        device.reset();
        HallTest::TearDown();
    }
    CModuleHallFree* lobby() { return module<CModuleHallFree>(CModuleHallFree::NAME); }
    // Enters the lobby and answers its count with the reply.
    void open(const json& reply = {{"num", 0}, {"total", 5}}) {
        // Entering sends the count request, and the first advance lets it go out before reply()
        // looks for it. The ASSERT only leaves this helper, so callers wrap open() in
        // ASSERT_NO_FATAL_FAILURE to stop as well. A reply with an errcode can be passed to play a
        // failed entry.
        CEngine::enterModule(CModuleHallFree::NAME);
        advance(20);
        ASSERT_TRUE(scripted().reply(kTimes, reply)) << "no count request waits";
        advance(50);
    }
    void push(const json& body) {
        scripted().push(HallFreeIntroView::PUSH_TIMES, body);
        advance(20);
    }
    // Names of the reported events in call order, taken from the first argument of each recorded
    // "event" call.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& a : ane->argsOf("event")) out.push_back(a[0].get<std::string>());
        return out;
    }

    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> ane;
};

TEST_F(FreeLobby, TheCountShowsBothNumbersAsSentAndItsPushRenewsIt) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(scripted().sentOn(kTimes), std::vector<json>{json::object()});
    EXPECT_EQ(networkWaits(), 0);
    ASSERT_TRUE(ui().visible("HallFreeIntroView/**/startButton"));
    EXPECT_EQ(ui().text("HallFreeIntroView/**/progressText"), "0/5");
    EXPECT_EQ(ui().text("HallFreeIntroView/**/introText"), lang("HALL_FREE_RULE"));
    EXPECT_EQ(ui().text("HallFreeIntroView/**/tipText"), lang("HALL_FREE_TIP"));
    // The cases share one lobby and build on each other: the last two bodies are incomplete, so
    // the "4/10" drawn by the second case has to stay. Reordering them changes the expected texts.
    struct Case {
        const char* what;
        json body;
        std::string shown;
    } cases[] = {{"numbers", {{"times", {{"num", 3}, {"total", 10}}}}, "3/10"},
                 {"texts", {{"times", {{"num", "4"}, {"total", "10"}}}}, "4/10"},
                 {"no times", {{"num", 9}, {"total", 9}}, "4/10"},
                 {"times without total", {{"times", {{"num", 7}}}}, "4/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.body);
        EXPECT_EQ(ui().text("HallFreeIntroView/**/progressText"), c.shown);
    }
}

TEST_F(FreeLobby, TheLobbyLiesOverTheRunningScene) {
    ASSERT_NO_FATAL_FAILURE(open());
    auto view = lobby()->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), &hub->normalLayer());
}

// Here the hall's scene is the running one, so the lobby becomes its child and is disposed
// together with it, without being closed itself.
TEST_F(FreeLobby, FromTheHallItLiesOnTheHallsSceneAndGoesWithIt) {
    ASSERT_NO_FATAL_FAILURE(player(15, 1));
    CEngine::enterModule(CModuleHall::NAME);
    advance(100);
    auto* hall = module<CModuleHall>(CModuleHall::NAME);
    ASSERT_TRUE(hall->scene());
    ASSERT_TRUE(ui().tap("HallChooseModeView/**/freeButton")) << ui().lastFailure();
    advance(20);
    ASSERT_TRUE(scripted().reply(kTimes, json{{"num", 1}, {"total", 5}}));
    advance(50);
    // This shared pointer keeps the view object alive past the hall's exit, so disposed() can
    // still be asked after the module has let go of it.
    auto view = lobby()->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), &hall->scene()->normalLayer());
    EXPECT_TRUE(ui().visible("HallFreeIntroView/**/startButton")) << "over the mode choice";
    CEngine::exitModule(CModuleHall::NAME);
    advance(50);
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(lobby()->view());
    // No lobby is there to draw this count; the push must pass without touching the disposed view.
    push({{"times", {{"num", 2}, {"total", 5}}}});
    // The next entry opens a lobby again, over the hub now.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(lobby()->view());
    EXPECT_EQ(lobby()->view()->parent(), &hub->normalLayer());
}

TEST_F(FreeLobby, CloseDisposesTheLobbyAndAlwaysAnnouncesIt) {
    // Listening starts before the lobby opens, and the reference is read after the tap, so it sees
    // an announcement made in between.
    const auto& closed = heard(HallFreeIntroView::CLOSED_EVENT);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap("HallFreeIntroView/**/closeButton"));
    advance(20);
    EXPECT_FALSE(ui().find("HallFreeIntroView"));
    EXPECT_FALSE(lobby()->view());
    EXPECT_EQ(closed.size(), 1u);
    // Because the module stays entered, a later enterModule has to notice that the view is gone
    // and ask again, which the second open() below relies on.
    EXPECT_TRUE(lobby()->isEnter()) << "closing does not leave the module";
    // A count pushed with no lobby shown changes nothing and fails nowhere.
    push({{"times", {{"num", 1}, {"total", 5}}}});
    // The next entry asks again and builds a new lobby.
    ASSERT_NO_FATAL_FAILURE(open({{"num", 2}, {"total", 5}}));
    EXPECT_EQ(ui().text("HallFreeIntroView/**/progressText"), "2/5");
    EXPECT_EQ(ui().findAll("HallFreeIntroView").size(), 1u);
}

// Covers both moments of a repeated entry: the second call comes while the count is still being
// asked for, the third when the lobby already stands. One request and one view must result from
// the three calls.
TEST_F(FreeLobby, ASecondEntryWhileShownOrAskingAddsNoSecondLobby) {
    CEngine::enterModule(CModuleHallFree::NAME);
    CEngine::enterModule(CModuleHallFree::NAME);
    advance(20);
    EXPECT_EQ(sent(kTimes), 1);
    ASSERT_TRUE(scripted().reply(kTimes, json{{"num", 1}, {"total", 5}}));
    advance(50);
    CEngine::enterModule(CModuleHallFree::NAME);
    advance(50);
    EXPECT_EQ(sent(kTimes), 1);
    EXPECT_EQ(ui().findAll("HallFreeIntroView").size(), 1u);
}

// A refused count must undo the entry completely: no view, module not entered, and only the
// lobby's own network wait taken back. A reply without errmsg leaves the shown message empty.
TEST_F(FreeLobby, AFailedCountLeavesThePlayerWhereTheyWereWithTheServersMessage) {
    struct Case {
        const char* what;
        json reply;
        std::string message;
    } cases[] = {{"with a message", {{"errcode", 500}, {"errmsg", "服务器繁忙"}}, "服务器繁忙"},
                 {"no connection", {{"errcode", 202}}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Another screen's wait on the network overlay stays.
        // (entered by name, so an exit by name would lift it)
        CEngine::enterModule(CModuleNetworkLoading::NAME);
        ASSERT_NO_FATAL_FAILURE(open(c.reply));
        EXPECT_FALSE(ui().find("HallFreeIntroView"));
        EXPECT_FALSE(lobby()->isEnter());
        EXPECT_EQ(ui().shownMessage(), c.message);
        // One wait is left, the one entered by hand above; 0 would mean the lobby had lifted a
        // wait that was not its own.
        EXPECT_EQ(networkWaits(), 1);
        CEngine::exitModule(CModuleNetworkLoading::NAME);
        // Gives the message time and then taps the screen, so that nothing from this case covers
        // the next one.
        advance(1500);
        ui().tapAt(480, 320);
        advance(600);
    }
}

TEST_F(FreeLobby, StartEntersFreeMatchmakingAndPassesTheGuidesThirdStepOnce) {
    device = PhoneDevice::install("Android Linux");
    ane = std::make_unique<AneRecorder>("com.qel.ane.umengame");
    // The guide stands at step 2, the one step at which the start button moves it on.
    ASSERT_NO_FATAL_FAILURE(player(10, 2));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap("HallFreeIntroView/**/startButton"));
    advance(20);
    ASSERT_EQ(rec["CModuleBattleDouble"]->entered(), 1);
    EXPECT_EQ(rec["CModuleBattleDouble"]->lastEnter(), (json{{"type", 1}}));
    EXPECT_TRUE(GuideService::inst().isGuide("guide_free_fight", 3));
    const std::vector<json> over = {{{"guide", "guide_free_fight"}}};
    EXPECT_EQ(scripted().sentOn(GuideService::ROUTE_OVER), over);
    EXPECT_EQ(events(), std::vector<std::string>{"EVENT_C1_FREEFIGHT2"});
    // The second tap finds the guide at step 3, so matchmaking is entered again while the route
    // and the event keep their count of one.
    ASSERT_TRUE(ui().tap("HallFreeIntroView/**/startButton"));
    advance(20);
    EXPECT_EQ(rec["CModuleBattleDouble"]->entered(), 2);
    EXPECT_EQ(sent(GuideService::ROUTE_OVER), 1);
    EXPECT_EQ(events().size(), 1u);
}

// Steps before and after the second must not report the guide as passed. The sent count is not
// reset between rounds, so 0 after the last round covers the three of them.
TEST_F(FreeLobby, StartOutsideTheGuidesSecondStepOnlyEntersMatchmaking) {
    for (int step : {0, 1, 3}) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(player(15, step));
        ASSERT_NO_FATAL_FAILURE(open());
        // The recorder counts across the loop, so each round compares with the number before its
        // own tap.
        const int before = rec["CModuleBattleDouble"]->entered();
        ASSERT_TRUE(ui().tap("HallFreeIntroView/**/startButton"));
        advance(20);
        EXPECT_EQ(rec["CModuleBattleDouble"]->entered(), before + 1);
        EXPECT_EQ(sent(GuideService::ROUTE_OVER), 0);
        ASSERT_TRUE(ui().tap("HallFreeIntroView/**/closeButton"));
        advance(20);
    }
}

TEST_F(FreeLobby, DeckOpensTheDeckOverviewOverTheLobby) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap("HallFreeIntroView/**/deckButton"));
    advance(20);
    EXPECT_EQ(rec["CModuleCardGroup"]->entered(), 1);
    EXPECT_TRUE(rec["CModuleCardGroup"]->lastEnter().is_null());
    EXPECT_TRUE(ui().find("HallFreeIntroView"));
}

TEST_F(FreeLobby, CloseSoundsAsAPanelClosingAndTheOtherButtonsClick) {
    ASSERT_NO_FATAL_FAILURE(open());
    // closeButton has to come last, since it takes away the lobby the other two are tapped on.
    for (const char* button : {"deckButton", "startButton", "closeButton"}) {
        SCOPED_TRACE(button);
        // Clears the sound of the previous tap, so lastSound() can only report the one made by
        // this button.
        renewSounds();
        ASSERT_TRUE(ui().tap(std::string("HallFreeIntroView/**/") + button)) << ui().lastFailure();
        EXPECT_EQ(lastSound(), std::string(button) == "closeButton" ? "s_close" : "s_click");
        advance(50);
    }
}

TEST_F(FreeLobby, ScreenshotOfTheLobby) {
    ASSERT_NO_FATAL_FAILURE(open({{"num", 3}, {"total", 10}}));
    expectScreenLikeReference(ui(), "hall_free_lobby.png");
}

}  // namespace
}  // namespace zentrove::test
