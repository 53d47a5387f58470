// Matchmaking: joining the hall type's queue, the waiting dialog, the pushes
// that end the wait, cancel, the local time-out, refused joins, and challenge
// again from the battle.
#include <gtest/gtest.h>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/hall/HallTestSupport.h"
#include "game/module/battle/CModuleBattleDouble.h"
#include "game/ui/hall/HallWaitPairDialog.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

// Follows one wait for an opponent from the join request to its end. Entering the module sends the
// join under a blank overlay, and the accepted reply brings up the waiting dialog. A push, a
// cancel, a refusal or the local clock then ends the wait. Replies and pushes are released by
// hand, so the tests can let them arrive in either order. The battle module is a recorder, which
// means a started battle shows as one more entry together with its parameters.
constexpr const char* kFreeJoin = "hall.hallHandler.joinFreeBattle";
constexpr const char* kFreeLeave = "hall.hallHandler.leaveFreeBattle";

class Matchmaking : public HallTest {
protected:
    CModuleBattleDouble* match() { return module<CModuleBattleDouble>(CModuleBattleDouble::NAME); }
    void join(const json& params = {{"type", 1}}) {
        CEngine::enterModule(CModuleBattleDouble::NAME, params);
        advance(20);
    }
    // The join accepted: the waiting dialog shows.
    void waiting(const char* route = kFreeJoin) {
        // Fails when no join is pending on the route, so a test cannot go on with a wait that
        // never began. The asserts here leave only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(scripted().reply(route, json::object())) << "no join waits on " << route;
        advance(50);
        ASSERT_TRUE(ui().visible("HallWaitPairDialog/**/cancelButton")) << ui().whyNotVisible("HallWaitPairDialog");
    }
    void push(const char* route) {
        scripted().push(route, json::object());
        advance(20);
    }
    // Counts entries since the start of the test and is not reset between battles, so loops
    // compare it with a value taken before.
    int battles() { return rec["CModuleBattle"]->entered(); }
    // Asks whether the dialog is in the tree at all, not whether it can be seen.
    bool dialogShown() { return ui().find("HallWaitPairDialog") != nullptr; }
};

TEST_F(Matchmaking, EachHallTypeJoinsItsQueueAndFightsItsBattleType) {
    struct Case {
        int type;
        const char* join;
        const char* leave;
        int battleType;
    } cases[] = {{1, kFreeJoin, kFreeLeave, 2},
                 {2, "hall.hallHandler.joinLadderBattle", "hall.hallHandler.leaveLadderBattle", 3},
                 {3, "hall.hallHandler.joinArenaBattle", "hall.hallHandler.leaveArenaBattle", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each round adds two battles, so this is 0, 2 and 4 for the three types. The counts per
        // route start at 0 in each round, because every type has routes of its own.
        const int before = battles();
        join({{"type", c.type}});
        ASSERT_EQ(scripted().sentOn(c.join), std::vector<json>{json::object()});
        // The blank overlay is up from the join until its reply, and the waiting dialog takes over
        // from there.
        EXPECT_EQ(blankWaits(), 1);
        ASSERT_NO_FATAL_FAILURE(waiting(c.join));
        EXPECT_EQ(blankWaits(), 0);
        push(CModuleBattleDouble::PUSH_FOUND);
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(match()->matching());
        EXPECT_FALSE(match()->isEnter());
        ASSERT_EQ(battles(), before + 1);
        const json& params = rec["CModuleBattle"]->lastEnter();
        EXPECT_EQ(params.value("battleType", 0), c.battleType);
        EXPECT_FALSE(params.contains("bgid")) << "the battle draws a background of its own";

        // Challenge again joins the same queue with the same route.
        ASSERT_TRUE(ParamRef::call(params.value("onRetry", json())));
        advance(20);
        EXPECT_EQ(scripted().sentOn(c.join).size(), 2u);
        EXPECT_EQ(match()->type(), c.type);
        ASSERT_NO_FATAL_FAILURE(waiting(c.join));
        push(CModuleBattleDouble::PUSH_FOUND);
        ASSERT_EQ(battles(), before + 2);
        EXPECT_EQ(rec["CModuleBattle"]->lastEnter().value("battleType", 0), c.battleType);
        // Being paired takes the player out of the queue, so neither round may send a leave.
        EXPECT_EQ(sent(c.leave), 0);
    }
}

TEST_F(Matchmaking, AMissingTypeIsThePreviousOneAndFreeAtFirst) {
    // A null parameter on a new module falls back to type 1, the free queue.
    join(nullptr);
    EXPECT_EQ(sent(kFreeJoin), 1);
    ASSERT_NO_FATAL_FAILURE(waiting());
    push(CModuleBattleDouble::PUSH_FOUND);
    join({{"type", 2}});
    ASSERT_NO_FATAL_FAILURE(waiting("hall.hallHandler.joinLadderBattle"));
    push(CModuleBattleDouble::PUSH_FOUND);
    // Type 0 counts as missing, so the ladder queue joined just before is used again. That makes
    // two ladder joins and leaves the free ones at 1.
    join({{"type", 0}});
    EXPECT_EQ(sent("hall.hallHandler.joinLadderBattle"), 2);
    EXPECT_EQ(sent(kFreeJoin), 1);
}

TEST_F(Matchmaking, AnUnknownTypeJoinsNothing) {
    join({{"type", 7}});
    // rfind with position 0 tests for the prefix: it gives 0 when the route starts with "hall.".
    // Requests outside the hall are allowed.
    for (const auto& route : scripted().routesSent()) EXPECT_NE(route.rfind("hall.", 0), 0u) << route;
    EXPECT_FALSE(match()->matching());
    EXPECT_EQ(blankWaits(), 0);
}

TEST_F(Matchmaking, APushBeforeTheJoinReplyStartsTheBattleWithoutADialog) {
    join();
    // The opponent is found while the join is still unanswered, so the battle has to start from
    // the push alone.
    push(CModuleBattleDouble::PUSH_FOUND);
    EXPECT_EQ(battles(), 1);
    EXPECT_FALSE(match()->isEnter());
    EXPECT_EQ(blankWaits(), 1) << "the join's overlay waits for its reply";
    // The late reply may do no more than lift its overlay. Opening the dialog now would leave it
    // over a running battle, with nothing left to close it.
    ASSERT_TRUE(scripted().reply(kFreeJoin, json::object()));
    advance(50);
    EXPECT_EQ(blankWaits(), 0);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(battles(), 1);
}

TEST_F(Matchmaking, CancelSendsTheLeaveOnceAndItsReplyClosesTheDialog) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    ASSERT_TRUE(ui().tap("HallWaitPairDialog/**/cancelButton"));
    advance(20);
    EXPECT_EQ(scripted().sentOn(kFreeLeave), std::vector<json>{json::object()});
    // The leave waits under the network overlay, unlike the join, which uses the blank one.
    EXPECT_EQ(networkWaits(), 1);
    EXPECT_TRUE(dialogShown()) << "the tap does not close the dialog";
    // Under the overlay a tap reaches nothing; the dialog's own second call is spent as well.
    ui().tap("HallWaitPairDialog/**/cancelButton");
    advance(20);
    EXPECT_EQ(sent(kFreeLeave), 1);
    // Even a refused leave ends the wait: the dialog closes as it would on success, and the error
    // text is kept from the player.
    ASSERT_TRUE(scripted().reply(kFreeLeave, json{{"errcode", 500}, {"errmsg", "不在队列中"}}));
    advance(50);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(networkWaits(), 0);
    EXPECT_FALSE(match()->matching());
    EXPECT_EQ(ui().shownMessage(), "") << "a failed leave shows nothing";
    // The pushes are no longer heard.
    push(CModuleBattleDouble::PUSH_FOUND);
    EXPECT_EQ(battles(), 0);
}

TEST_F(Matchmaking, TheDialogsCancelRunsOnceWhateverTheTaps) {
    int calls = 0;
    // The dialog is opened without the matchmaking module, so no overlay is in the way and the
    // second tap really reaches the button. The guard against a second call is thus shown to be
    // the dialog's own.
    auto dialog = HallWaitPairDialog::popWithData([&] { ++calls; });
    advance(20);
    ASSERT_TRUE(dialog->hasArt());
    ASSERT_TRUE(ui().tap("HallWaitPairDialog/**/cancelButton"));
    ASSERT_TRUE(ui().tap("HallWaitPairDialog/**/cancelButton"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialog->parent()) << "cancel leaves the closing to the owner";
    dialog->close();
    EXPECT_FALSE(ui().find("HallWaitPairDialog"));
}

TEST_F(Matchmaking, APushDuringTheLeaveStillStartsTheBattle) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    ASSERT_TRUE(ui().tap("HallWaitPairDialog/**/cancelButton"));
    advance(20);
    // The server paired the players before the leave reached it, so the match counts and the
    // pending cancel gives way.
    push(CModuleBattleDouble::PUSH_FOUND);
    EXPECT_EQ(battles(), 1);
    EXPECT_FALSE(dialogShown());
    // The leave's reply arrives after matching has ended. It lifts its overlay and must not touch
    // the battle already begun.
    ASSERT_TRUE(scripted().reply(kFreeLeave, json::object()));
    advance(50);
    EXPECT_EQ(networkWaits(), 0) << "the leave's overlay goes with its reply";
    EXPECT_EQ(battles(), 1);
}

TEST_F(Matchmaking, TheServersGiveUpDuringTheLeaveShowsTheFailure) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    ASSERT_TRUE(ui().tap("HallWaitPairDialog/**/cancelButton"));
    advance(20);
    // The server's push ends the wait before the leave is answered: the failure shows at once, and
    // the later reply just removes the overlay.
    push(CModuleBattleDouble::PUSH_TIMEOUT);
    EXPECT_EQ(ui().shownMessage(), lang("BATTLE_MATCH_FAIL"));
    EXPECT_FALSE(dialogShown());
    ASSERT_TRUE(scripted().reply(kFreeLeave, json::object()));
    advance(50);
    EXPECT_EQ(networkWaits(), 0);
}

TEST_F(Matchmaking, TheLocalTimeOutLeavesTheQueueAndShowsTheFailure) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    // The steps of join and waiting have already used 70, so at this point 930 are left counted
    // from the join and 1000 counted from its reply. After the next 1100 the limit has passed by
    // either count.
    advance(CModuleBattleDouble::MATCH_TIMEOUT_MS - 1000);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(sent(kFreeLeave), 0);
    advance(1100);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(match()->matching());
    EXPECT_EQ(ui().shownMessage(), lang("BATTLE_MATCH_FAIL"));
    // The server may still hold the player: the leave goes without an overlay.
    EXPECT_EQ(sent(kFreeLeave), 1);
    EXPECT_EQ(networkWaits(), 0);
    // A pairing that crosses with the time-out comes too late, as the player has already been told
    // of the failure.
    push(CModuleBattleDouble::PUSH_FOUND);
    EXPECT_EQ(battles(), 0);
}

TEST_F(Matchmaking, TheServersGiveUpSendsNoLeaveAndStopsTheLocalClock) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    push(CModuleBattleDouble::PUSH_TIMEOUT);
    EXPECT_EQ(ui().shownMessage(), lang("BATTLE_MATCH_FAIL"));
    EXPECT_FALSE(dialogShown());
    // Runs past the local limit. A clock still going would show a second message and send a leave,
    // which the two checks below rule out.
    advance(CModuleBattleDouble::MATCH_TIMEOUT_MS + 1000);
    EXPECT_EQ(ui().shownMessages().size(), 1u);
    EXPECT_EQ(sent(kFreeLeave), 0);
}

TEST_F(Matchmaking, ARefusedJoinEndsMatchingAndLiftsOnlyItsOwnOverlay) {
    struct Case {
        const char* what;
        json reply;
        std::string message;
    } cases[] = {{"with the server's message", {{"errcode", 2001}, {"errmsg", "你已经在队列中"}}, "你已经在队列中"},
                 {"a made-up failure", {{"errcode", 203}}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Another screen waits on the network overlay meanwhile.
        // (entered by name, so an exit by name would lift it)
        CEngine::enterModule(CModuleNetworkLoading::NAME);
        // The join's own blank overlay comes on top of the other wait. The two are counted apart,
        // so lifting the wrong one would show in the checks below.
        join();
        ASSERT_TRUE(scripted().reply(kFreeJoin, c.reply));
        advance(50);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(match()->matching());
        EXPECT_EQ(blankWaits(), 0);
        EXPECT_EQ(networkWaits(), 1) << "the other screen's wait stays";
        CEngine::exitModule(CModuleNetworkLoading::NAME);
        // Lets the message of this case go before the next one, which expects none.
        advance(2500);
        ui().tapAt(480, 320);
        advance(600);
        // After a refusal the pushes are no longer heard, so a stray one starts no battle.
        push(CModuleBattleDouble::PUSH_FOUND);
        EXPECT_EQ(battles(), 0);
    }
}

TEST_F(Matchmaking, ASecondEntryWhileMatchingSendsNoSecondJoin) {
    join();
    // The second entry comes before the join's reply and the third one with the dialog open; both
    // are ignored.
    join();
    EXPECT_EQ(sent(kFreeJoin), 1);
    ASSERT_NO_FATAL_FAILURE(waiting());
    join();
    EXPECT_EQ(sent(kFreeJoin), 1);
    EXPECT_EQ(ui().findAll("HallWaitPairDialog").size(), 1u);
}

// The hall art not loaded: the waiting dialog would have no cancel button.
class MatchmakingWithoutArt : public Matchmaking {
protected:
    // Without the hall's bundle the dialog has no art, while message boxes still have theirs.
    std::vector<std::string> bundles() const override { return {"msgbox.bundle"}; }
};

TEST_F(MatchmakingWithoutArt, AnAcceptedJoinLeavesTheQueueAtOnce) {
    join();
    ASSERT_TRUE(scripted().reply(kFreeJoin, json::object()));
    advance(50);
    // A wait without a cancel button could not be ended by the player, so the accepted join is
    // followed by a leave with no tap at all.
    EXPECT_EQ(sent(kFreeLeave), 1);
    // Once the leave is answered nothing may remain: no dialog, no matching and neither kind of
    // overlay.
    ASSERT_TRUE(scripted().reply(kFreeLeave, json::object()));
    advance(50);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(match()->matching());
    EXPECT_EQ(networkWaits(), 0);
    EXPECT_EQ(blankWaits(), 0);
}

TEST_F(Matchmaking, ScreenshotOfTheWaitingDialog) {
    join();
    ASSERT_NO_FATAL_FAILURE(waiting());
    ASSERT_TRUE(match()->watingDialog());
    // The parent is the root's layer above the scenes, so the dialog does not depend on the scene
    // that was current when it opened.
    EXPECT_EQ(match()->watingDialog()->parent(), &QCpuRootNode::o().aboveLayer()) << "over every scene";
    expectScreenLikeReference(ui(), "hall_wait_pair.png");
}

}  // namespace
}  // namespace zentrove::test
