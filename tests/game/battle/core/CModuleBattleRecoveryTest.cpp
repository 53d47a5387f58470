/*
 * Drives the battle recovery module from outside through bus events, scripted server replies and
 * taps on the question box. Entering the module starts a delay; once it ends, one request asks for
 * an unfinished duel and one for a tower award, and the replies decide what opens. The battle and
 * card draw modules are swapped for recorders, so a test reads the outcome from their recorded
 * entries, from the routes sent and from the UI tree. Order matters in each test: a request must
 * have gone out before it can be answered, and the clock moves on a little before the result is
 * looked for.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "game/module/battle/CModuleBattleRecovery.h"
#include "game/support/GameUiTest.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// Stands in for a module the recovery enters, recording how.
class RecordingModule : public CModuleBase {
public:
    explicit RecordingModule(const std::string& name) : CModuleBase(name) {}
    // Holds one item per entry, in order, so its size counts the entries and each item shows the
    // parameters passed.
    std::vector<json> enters;

    // Holds a loading wait while entered, as the battle's loading does.
    bool holdsWait = false;

protected:
    void onEnter(const Params& params) override {
        CModuleBase::onEnter(params);
        enters.push_back(params);
        // Nothing in this class exits the overlay again, so a test that sets the flag has to lift
        // it itself.
        if (holdsWait) CEngine::enterModule("CModuleNetworkLoading");
    }
};

class BattleRecovery : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        scripted();
        battle = replace("CModuleBattle");
        getCard = replace("CModuleGetCard");
    }
    // Any module already registered under the name is removed first, so that entering by that name
    // reaches the recorder. The returned pointer shares ownership with the fixture, which reads
    // the entries later.
    std::shared_ptr<RecordingModule> replace(const std::string& name) {
        auto& modules = CEngine::sharedEngine().moduleManager();
        if (modules.getModule(name)) modules.unregister(name);
        auto m = std::make_shared<RecordingModule>(name);
        modules.Register(std::static_pointer_cast<CModuleBase>(m));
        return m;
    }
    // Counts everything sent on the route since the test began. Answered requests stay in the
    // count, so tests compare running totals: a second award request gives 2 even after the first
    // was answered.
    size_t sentCount(const std::string& route) {
        size_t n = 0;
        for (const auto& s : scripted().sent()) n += s.route == route;
        return n;
    }
    // With no box on screen the cast yields null and the result is an empty string, so a missing
    // question shows up as a text mismatch and not as a crash.
    std::string question() {
        auto* text = dynamic_cast<platform::display::TextField*>(ui().find("QuestionBox/**/msg"));
        return text ? text->text() : std::string();
    }
    std::shared_ptr<RecordingModule> battle, getCard;
    static constexpr const char* GET_DUEL = "battle.battleHandler.getDuel";
    static constexpr const char* ESCAPE = "battle.battleHandler.escapeDuel";
    static constexpr const char* HAS_AWARD = "main.towerHandler.hasAward";
};

TEST_F(BattleRecovery, AnUnfinishedDuelIsOfferedASecondAfterEnteringAndResumedOnConfirm) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    // One millisecond short of the delay nothing may be sent; the single millisecond added below
    // must release both requests.
    advance(CModuleBattleRecovery::CHECK_DELAY_MS - 1);
    EXPECT_EQ(sentCount(GET_DUEL), 0u);
    EXPECT_EQ(sentCount(HAS_AWARD), 0u);
    advance(1);
    EXPECT_EQ(sentCount(GET_DUEL), 1u);
    EXPECT_EQ(sentCount(HAS_AWARD), 1u);
    ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"duelid", "d1"}, {"battleType", 2}}}}));
    advance(1);
    EXPECT_EQ(question(), CModuleBattleRecovery::QUESTION);
    // Has to be set before the tap, because the battle is entered during the tap itself: the entry
    // is checked below without moving the clock.
    battle->holdsWait = true;
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_EQ(battle->enters.size(), 1u);
    // The comparison is exact: the duel id and battle type from the reply are not passed on.
    EXPECT_EQ(battle->enters[0], json({{"recovery", true}}));
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isEnter());
    // The battle's one exit of its own wait lifts the overlay: no wait of the question is left behind.
    CEngine::exitModule("CModuleNetworkLoading");
    EXPECT_FALSE(overlay->isEnter());
    EXPECT_EQ(sentCount(ESCAPE), 0u);
}

// Counterpart of the test above with holdsWait left false, so an overlay still entered after the
// confirm could not come from the battle.
TEST_F(BattleRecovery, AConfirmedQuestionLeavesNoWaitWhenTheBattleHoldsNone) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"duelid", "d1"}, {"battleType", 2}}}}));
    advance(1);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_EQ(battle->enters.size(), 1u);
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isEnter());
}

TEST_F(BattleRecovery, RepliesThatOfferNothing) {
    const json replies[] = {
        {{"duel", {{"duelid", "d1"}, {"battleType", 7}}}},  // a training battle is never resumed
        {{"errcode", 500}, {"errmsg", "no duel"}},
        json::object(),
        {{"duel", nullptr}},
    };
    for (const auto& reply : replies) {
        CEngine::enterModule(CModuleBattleRecovery::NAME);
        advance(CModuleBattleRecovery::CHECK_DELAY_MS);
        // The dumped reply in the failure text tells which round of the loop failed.
        ASSERT_TRUE(scripted().reply(GET_DUEL, reply)) << reply.dump();
        advance(1);
        EXPECT_EQ(ui().find("QuestionBox"), nullptr) << reply.dump();
        // Leaving ends the round, so that the next entry starts a delay and a request of its own.
        CEngine::exitModule(CModuleBattleRecovery::NAME);
    }
    EXPECT_TRUE(battle->enters.empty());
}

TEST_F(BattleRecovery, GivingUpSendsOneEscapeAndShowsNothing) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    // This reply has no duel id, yet the question still appears, so the offer does not depend on
    // one.
    ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"battleType", 3}}}}));
    advance(1);
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    EXPECT_EQ(sentCount(ESCAPE), 1u);
    // Even a refused escape stays silent: neither an error box nor a new question may follow.
    ASSERT_TRUE(scripted().reply(ESCAPE, {{"errcode", 500}, {"errmsg", "x"}}));
    advance(1);
    EXPECT_EQ(ui().find("MessageBox"), nullptr);
    EXPECT_EQ(ui().find("QuestionBox"), nullptr);
    EXPECT_TRUE(battle->enters.empty());
}

TEST_F(BattleRecovery, ARunningBattleSuppressesTheCheckAtEachStep) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    // Running when the check starts: nothing at all.
    CEngine::enterModule("CModuleBattle");
    // Adds a second trigger to the one from entering, so two checks are waiting while the battle
    // runs, and neither may send.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS + 10);
    EXPECT_EQ(sentCount(GET_DUEL), 0u) << "started within the wait";
    CEngine::exitModule("CModuleBattle");

    // Started while the reply is on its way: no question.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_Loading_Fail);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    // Exactly one request: the checks suppressed earlier were dropped, not postponed until the
    // battle ended.
    ASSERT_EQ(sentCount(GET_DUEL), 1u);
    CEngine::enterModule("CModuleBattle");
    ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"battleType", 2}}}}));
    advance(1);
    EXPECT_EQ(ui().find("QuestionBox"), nullptr);
}

TEST_F(BattleRecovery, TwoTriggersMakeTwoRequestsAndTheirQuestionsStack) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_Loading_Fail);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    EXPECT_EQ(sentCount(GET_DUEL), 3u);
    // One request came from entering and one from each event, 1 + 2 = 3. Each call answers one of
    // them, and all three are answered before the clock moves.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"battleType", 2}}}}));
    advance(1);
    EXPECT_EQ(ui().findAll("QuestionBox").size(), 3u);
}

TEST_F(BattleRecovery, ATowerAwardOpensTheCardDrawAndABattleEndErrorAsksAtOnce) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    ASSERT_TRUE(scripted().reply(HAS_AWARD, {{"hasAward", false}}));
    advance(1);
    EXPECT_TRUE(getCard->enters.empty());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_End_Error);
    // The total rises from 1 to 2 with no advance in between, which shows that this event skips
    // the delay.
    EXPECT_EQ(sentCount(HAS_AWARD), 2u) << "without the wait";
    ASSERT_TRUE(scripted().reply(HAS_AWARD, {{"hasAward", true}}));
    advance(1);
    EXPECT_EQ(getCard->enters.size(), 1u);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_End_Error);
    ASSERT_TRUE(scripted().reply(HAS_AWARD, {{"errcode", 500}}));
    advance(1);
    // The count stays at 1 from the award before, so an error reply opens no card draw.
    EXPECT_EQ(getCard->enters.size(), 1u);
}

TEST_F(BattleRecovery, LeavingEndsTheWaitsTheRepliesAndTheListening) {
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS - 10);
    CEngine::exitModule(CModuleBattleRecovery::NAME);
    // A full delay passes after leaving with only 10 ms left to run, so a timer that survived the
    // exit would fire here.
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    EXPECT_EQ(sentCount(GET_DUEL), 0u);
    EXPECT_EQ(sentCount(HAS_AWARD), 0u);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    // The two events cover both paths, the delayed check and the immediate award request.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_End_Error);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS + 10);
    EXPECT_EQ(sentCount(GET_DUEL), 0u);
    EXPECT_EQ(sentCount(HAS_AWARD), 0u);

    // A reply that comes after leaving asks nothing.
    CEngine::enterModule(CModuleBattleRecovery::NAME);
    advance(CModuleBattleRecovery::CHECK_DELAY_MS);
    CEngine::exitModule(CModuleBattleRecovery::NAME);
    // The request can still be answered after the exit, so it is the module that has to ignore the
    // reply; battle type 2 would otherwise bring up the question.
    ASSERT_TRUE(scripted().reply(GET_DUEL, {{"duel", {{"battleType", 2}}}}));
    advance(1);
    EXPECT_EQ(ui().find("QuestionBox"), nullptr);
}

}  // namespace
}  // namespace zentrove
