/*
 * Drives the battle command queue through its handler, through server pushes and through bus
 * events, and checks the duel data, the announcements and the requests that result. Ordered
 * commands are placed by index and run one at a time; a KBattleNetCommandComplete announcement
 * frees the queue and starts the next. Marking the queue busy by hand lets a test pile up commands
 * and release them later. One test attaches a RecordingScreen; the others run without a screen,
 * where a round start finishes at once.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/command/BattleNetController.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/common/MessageBox.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The controller with its queue steps open to the tests.
class OpenController : public BattleNetController {
public:
    using BattleNetController::_onNetworkBattleCommand;
};

// A screen off the stage that records the calls of the queue.
class RecordingScreen : public BattleView {
public:
    // Built without a parent. It keeps each banner callback instead of calling it, so the test
    // decides when the banner is over.
    RecordingScreen() : BattleView(nullptr) {}
    std::vector<std::function<void()>> roundStarts;
    int resets = 0;
    void playRoundStart(std::function<void()> callback) override { roundStarts.push_back(std::move(callback)); }
    void resetCardPosition() override { ++resets; }
};

// Gives each test a fresh controller on top of the duel and card statistics data, with a record of
// four announcements in the order they arrive, so that whole sequences can be compared.
class BattleNetControllerTest : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        scripted();
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        CEngine::enterDataModule("CDataCardStatistics");
        for (const char* name : {CEventConsts::KBattleNetCommandComplete, CEventConsts::KBattlePlayerStartChoose,
                                 "onDuelStart", CEventConsts::KEvent_Battle_End_Error}) {
            // The name is copied into the listener, which outlives this loop.
            auto l = platform::listener([this, n = std::string(name)] { events.push_back(n); });
            listeners.emplace_back(name, l);
            CEventBus::sharedBus().addEventListener(name, l);
        }
        // Created last, when the recorders already listen, so an announcement made during
        // initialize would be recorded as well.
        controller = std::make_unique<OpenController>();
        controller->initialize();
    }
    void TearDown() override {
        // The controller goes first, while the bus and the base fixture still stand. The recorders
        // must then leave the shared bus, because they point at this fixture.
        controller.reset();
        for (auto& [name, l] : listeners) CEventBus::sharedBus().removeEventListener(name, l);
        test::GameUiTest::TearDown();
    }
    // The text of the message box on top; "" when none shows.
    std::string shownMessage() {
        if (!ui().find("MessageBox")) return "";
        // A box whose msg is missing or is no text field gives "?", so it is not mistaken for no
        // box at all.
        auto* text = dynamic_cast<platform::display::TextField*>(ui().find("MessageBox/**/msg"));
        return text ? text->text() : std::string("?");
    }
    std::shared_ptr<Duel> duel() { return CDataModuleDuel::current(); }
    // Puts the current duel into round 1, state 1. The own side is player1; the opponent, player2,
    // holds a single card at index 0, which the choice tests refer to.
    void startDuel(const std::string& id = "d1") {
        duel()->refreshWithData(json{{"duelid", id},
                                     {"myPlayerName", "player1"},
                                     {"currentRound", 1},
                                     {"player1", {{"uid", 1}, {"remainSoldierNum", 10}}},
                                     {"player2", {{"uid", 2}, {"cardList", json::array({{{"cardid", 2031}}})}}}});
        duel()->setRoundData(
            {{"roundNum", 1}, {"state", 1}, {"myPlayerName", "player1"}, {"firstPlayerName", "player2"}});
    }
    // Builds a command body. Index 0 leaves msgIndex out, which makes the command unordered.
    static json cmd(const std::string& sub, long long index, json extra = json::object()) {
        extra["subroute"] = sub;
        if (index != 0) extra["msgIndex"] = index;
        return extra;
    }
    // A missing msgIndex is read as 0, so a 0 in an expected list stands for an unordered command.
    std::vector<long long> indices() const {
        std::vector<long long> out;
        for (const auto& c : controller->queue()) out.push_back(c.value("msgIndex", 0LL));
        return out;
    }
    size_t count(const std::string& name) const { return std::count(events.begin(), events.end(), name); }
    // Keeps the order of sending but only routes that begin with "battle.", so other requests of
    // the client do not disturb the comparison.
    std::vector<std::string> sentBattleRoutes() {
        std::vector<std::string> out;
        for (const auto& s : scripted().sent())
            if (s.route.rfind("battle.", 0) == 0) out.push_back(s.route);
        return out;
    }

    // Held by pointer so that a test can replace it halfway and TearDown can destroy it before the
    // rest.
    std::unique_ptr<OpenController> controller;
    std::vector<std::string> events;
    // Each name is kept beside its listener because removal from the bus needs both.
    std::vector<std::pair<std::string, platform::Listener>> listeners;
};

// The scan stops at the first entry from the back that is not above the newcomer. With 3, 7
// waiting, 5 passes 7 and stops at 3, which gives 3, 5, 7. With 5, 0, 3 waiting, another 5 stops
// at 3, never meets the 5 in front and is added last.
TEST_F(BattleNetControllerTest, CommandsAreQueuedByMessageIndexScanningFromTheBack) {
    struct Case {
        std::vector<long long> before;
        long long incoming;
        std::vector<long long> after;
    } cases[] = {
        {{3, 7}, 5, {3, 5, 7}},
        {{3, 7}, 9, {3, 7, 9}},
        {{3, 7}, 1, {1, 3, 7}},
        {{3, 7}, 7, {3, 7}},           // the same index waits already: dropped
        {{3, 7}, 0, {3, 7, 0}},        // unordered: last
        {{0}, 2, {0, 2}},              // behind an unordered one, not in front
        {{5, 0, 3}, 5, {5, 0, 3, 5}},  // an equal index behind an unordered one is not seen
        {{}, 4, {4}},
    };
    for (const auto& c : cases) {
        controller->clearQueue();
        for (auto i : c.before) controller->enqueueCommand(cmd("onBroadcastDuel", i));
        controller->enqueueCommand(cmd("onBroadcastDuel", c.incoming));
        EXPECT_EQ(indices(), c.after) << "incoming " << c.incoming;
    }
    // The last case left 4 waiting; a null command must add nothing to it.
    controller->enqueueCommand(nullptr);
    EXPECT_EQ(indices(), (std::vector<long long>{4}));
    EXPECT_EQ(controller->dequeueCommand().value("msgIndex", 0), 4);
    controller->clearQueue();
    // An empty queue answers with null and does not fail, so a caller has to test the result
    // before reading fields from it.
    EXPECT_TRUE(controller->dequeueCommand().is_null());
}

// The negative value tells the most: taken as a real index, -1e30 would sort to the front, while
// the two positive ones would end up last either way. 1e16 would still fit a 64-bit integer, so
// the accepted range is narrower than the type.
TEST_F(BattleNetControllerTest, AMessageIndexOutOfRangeIsTakenAsUnordered) {
    for (double huge : {1e30, -1e30, 1e16}) {
        controller->clearQueue();
        controller->enqueueCommand(cmd("onBroadcastDuel", 3));
        controller->enqueueCommand(cmd("onBroadcastDuel", 7));
        controller->enqueueCommand({{"subroute", "onBroadcastDuel"}, {"msgIndex", huge}, {"tag", "huge"}});
        ASSERT_EQ(controller->queue().size(), 3u) << huge;
        EXPECT_EQ(controller->queue().back().value("tag", ""), "huge") << huge;
    }
    EXPECT_TRUE(logHas("[WARN] [BattleNetController] a message index out of range is taken as unordered"));
}

TEST_F(BattleNetControllerTest, CommandsRunOneAtATimeAndACompleteWithNothingWaitingChangesNothing) {
    startDuel();
    // Held busy so that both commands wait. They arrive as 2, 1 and must be kept as 1, 2.
    controller->setIsQueueBusy(true);
    controller->_onNetworkBattleCommand(
        cmd("onChooseTimeout", 2, {{"chooseStartTime", 500}, {"chooseTotalTime", 9000}}));
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 1, {{"duel", {{"currentRound", 2}}}}));
    EXPECT_EQ(indices(), (std::vector<long long>{1, 2}));
    EXPECT_EQ(duel()->currentRound(), 1) << "nothing runs while busy";
    controller->setIsQueueBusy(false);
    controller->nextCommand();
    // Each finishes at once, and its announcement starts the next inside itself.
    EXPECT_TRUE(controller->queue().empty());
    EXPECT_FALSE(controller->isQueueBusy());
    EXPECT_EQ(duel()->currentRound(), 2);
    EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), 2u);
    // The timeout ran after the broadcast: round 2 did not exist yet, so it changed nothing.
    EXPECT_EQ(duel()->roundList()[1]->get("chooseTotalTime"), nullptr);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
    EXPECT_FALSE(controller->isQueueBusy());
    EXPECT_TRUE(controller->queue().empty());
}

// The round number shows which commands ran: the one for d2 leaves it at 1, the one without an id
// sets 3, and the one for d1 sets 4.
TEST_F(BattleNetControllerTest, ACommandOfAnotherDuelIsIgnoredAndOneWithoutADuelIdIsTaken) {
    startDuel("d1");
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 1, {{"duelid", "d2"}, {"duel", {{"currentRound", 4}}}}));
    EXPECT_EQ(duel()->currentRound(), 1);
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 2, {{"duel", {{"currentRound", 3}}}}));
    EXPECT_EQ(duel()->currentRound(), 3);
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 3, {{"duelid", "d1"}, {"duel", {{"currentRound", 4}}}}));
    EXPECT_EQ(duel()->currentRound(), 4);
}

// Goes through the push route instead of calling the handler, so it covers the controller's
// subscription and its end in dispose. The clock has to advance before the effect of a push is
// checked.
TEST_F(BattleNetControllerTest, PushedCommandsReachTheQueue) {
    startDuel();
    scripted().push(BattleNetController::PUSH_ROUTE, cmd("onBroadcastDuel", 1, {{"duel", {{"currentRound", 2}}}}));
    advance(1);
    EXPECT_EQ(duel()->currentRound(), 2);
    controller->dispose();
    scripted().push(BattleNetController::PUSH_ROUTE, cmd("onBroadcastDuel", 2, {{"duel", {{"currentRound", 3}}}}));
    advance(1);
    EXPECT_EQ(duel()->currentRound(), 2) << "a disposed controller hears no push";
}

TEST_F(BattleNetControllerTest, ACommandThatAlreadyRanIsNotRunAgain) {
    startDuel();
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 4, {{"duel", {{"currentRound", 2}}}}));
    ASSERT_EQ(count(CEventConsts::KBattleNetCommandComplete), 1u);
    // The repeat asks for round 3, so a second run would show in the duel. It must not announce a
    // completion either, hence the count stays 1.
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 4, {{"duel", {{"currentRound", 3}}}}));
    EXPECT_EQ(duel()->currentRound(), 2);
    EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), 1u);
    EXPECT_TRUE(controller->queue().empty());
    // The index is remembered per duel: another duel's command 4 runs.
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 4, {{"duelid", "d1"}, {"duel", {{"duelid", "d9"}}}}));
    // Had the command run, its record would have renamed the duel to d9.
    EXPECT_EQ(duel()->duelid(), "d1") << "same duel, same index: dropped";
    // With the duel renamed by hand, index 4 counts as new and the next command brings round 5.
    duel()->setDuelid("d9");
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 4, {{"duel", {{"currentRound", 5}}}}));
    EXPECT_EQ(duel()->currentRound(), 5);
}

// A schema-coded push may carry a string that is no UTF-8; it is logged, not thrown on.
TEST_F(BattleNetControllerTest, ABodyThatIsNoRecordIsLoggedEvenWhenItIsNoUtf8) {
    startDuel();
    // The JSON library stores the byte 0xff without complaint and throws only when asked to write
    // it out strictly, so the danger lies in logging the body. The expected log line holds U+FFFD,
    // the bytes ef bf bd, in its place.
    EXPECT_NO_THROW(controller->_onNetworkBattleCommand(json(std::string("bad\xff,"))));
    EXPECT_TRUE(logHas("[WARN] [BattleNetController] a battle command that is no record: \"bad\xef\xbf\xbd,\""));
    EXPECT_TRUE(controller->queue().empty());
}

TEST_F(BattleNetControllerTest, AnUnknownCommandIsLoggedAndSkipped) {
    startDuel();
    // A skipped command must still free the queue; otherwise command 2 would stay waiting and the
    // round would remain 1.
    controller->_onNetworkBattleCommand(cmd("onSomethingNew", 1));
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 2, {{"duel", {{"currentRound", 2}}}}));
    EXPECT_TRUE(logHas("[WARN] [BattleNetController] unknown battle command \"onSomethingNew\" skipped"));
    EXPECT_FALSE(controller->isQueueBusy());
    EXPECT_EQ(duel()->currentRound(), 2);
    EXPECT_TRUE(controller->queue().empty());
}

TEST_F(BattleNetControllerTest, TheOpponentsChoiceDuringAutomaticPlayOpensNoDialogAndFinishesBeforeTheTurnOpens) {
    startDuel();
    duel()->set("autoBattle", true);
    controller->_onNetworkBattleCommand(
        cmd("onPlayerChoosed", 1,
            {{"round", {{"state", 2}}}, {"choose", {{"playerName", "player2"}, {"cardIndex", 0}, {"soldierNum", 3}}}}));
    const auto round = duel()->getCurrentRound();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->state(), 2);
    ASSERT_NE(round->oppoChoose(), nullptr);
    // cardIndex 0 is looked up in the opponent's card list, so the stored choice refers to the
    // first card there.
    EXPECT_EQ(round->oppoChoose()->card(), duel()->opponent()->cardList()[0]);
    // Here the completion comes first and the turn opens after it; a round start announces the two
    // the other way round.
    EXPECT_EQ(events, (std::vector<std::string>{CEventConsts::KBattleNetCommandComplete,
                                                CEventConsts::KBattlePlayerStartChoose}));
    // The own choice echoed back sets no opponent choice.
    round->setOppoChoose(nullptr);
    // The choice was cleared just before, so anything this command stored would show. The name
    // player1 is the own side, and the field has to stay null.
    controller->_onNetworkBattleCommand(
        cmd("onPlayerChoosed", 2, {{"choose", {{"playerName", "player1"}, {"cardIndex", 0}}}}));
    EXPECT_EQ(round->oppoChoose(), nullptr);
}

TEST_F(BattleNetControllerTest, AnOpponentCardDialogThatCannotOpenHandsTheChoiceOnOnce) {
    startDuel();
    // The queue is held until both commands wait, so the round end is already there to run when
    // the dialog's completion comes.
    controller->setIsQueueBusy(true);
    controller->enqueueCommand(
        cmd("onPlayerChoosed", 1, {{"choose", {{"playerName", "player2"}, {"cardIndex", 0}, {"soldierNum", 2}}}}));
    controller->enqueueCommand(cmd("onRoundEnd", 2, {{"round", {{"roundNum", 1}, {"state", 4}}}}));
    controller->setIsQueueBusy(false);
    controller->nextCommand();
    // No paired scene runs: the dialog closes at once. One completion for it, one for the round end
    // (which, without a screen, finishes at once); a second completion for the dialog would be a third.
    EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), 2u);
    EXPECT_EQ(count(CEventConsts::KBattlePlayerStartChoose), 1u);
    EXPECT_TRUE(controller->queue().empty());
}

TEST_F(BattleNetControllerTest, ARoundStartWithoutAScreenSendsReadyAndOpensTheTurnAtOnce) {
    startDuel();
    controller->_onNetworkBattleCommand(cmd(
        "onRoundStart", 1,
        {{"round", {{"roundNum", 2}, {"state", 1}, {"firstPlayerName", "player1"}}}, {"duel", {{"currentRound", 2}}}}));
    EXPECT_EQ(sentBattleRoutes(), (std::vector<std::string>{BattleNetController::ROUTE_READY_ROUND}));
    ASSERT_NE(duel()->getCurrentRound(), nullptr);
    EXPECT_EQ(duel()->getCurrentRound()->roundNum(), 2);
    // The turn opens while the command still holds the queue; only then does the completion let
    // another command start.
    EXPECT_EQ(events, (std::vector<std::string>{CEventConsts::KBattlePlayerStartChoose,
                                                CEventConsts::KBattleNetCommandComplete}));
}

TEST_F(BattleNetControllerTest, ARoundStartOnTheScreenPlaysTheBannerThenItsOperationsThenOpensTheTurn) {
    startDuel();
    // The controller is handed a plain pointer and does not keep the screen alive: once this
    // shared pointer is reset further down, battleView() answers null.
    auto screen = std::make_shared<RecordingScreen>();
    controller->setBattleView(screen.get());
    EXPECT_EQ(controller->battleView(), screen.get());
    controller->_onNetworkBattleCommand(cmd("onRoundStart", 1, {{"round", {{"roundNum", 2}, {"state", 1}}}}));
    // This broadcast has to wait behind the round start, so its completion can only be the last
    // one in the list below.
    controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 2, {{"duel", {{"currentRound", 2}}}}));
    ASSERT_EQ(screen->roundStarts.size(), 1u);
    EXPECT_TRUE(events.empty()) << "waits for the banner";
    // Ends the banner by calling the kept callback. The operations that follow it need the clock
    // to move, so nothing is announced yet.
    screen->roundStarts[0]();
    EXPECT_TRUE(events.empty()) << "then for the operations";
    advance(1);
    // The turn opens before the next command starts.
    EXPECT_EQ(events,
              (std::vector<std::string>{CEventConsts::KBattlePlayerStartChoose, CEventConsts::KBattleNetCommandComplete,
                                        CEventConsts::KBattleNetCommandComplete}));
    EXPECT_EQ(duel()->currentRound(), 2);

    // A reload puts the cards back in their rows.
    controller->_onNetworkBattleCommand(cmd("onReloadDuel", 3));
    EXPECT_EQ(screen->resets, 1);
    // A screen that has gone is not touched: the round start takes the no-screen path.
    screen.reset();
    EXPECT_EQ(controller->battleView(), nullptr);
    // Cleared so that the sequence below belongs to command 4 alone.
    events.clear();
    controller->_onNetworkBattleCommand(cmd("onRoundStart", 4, {{"round", {{"roundNum", 3}, {"state", 1}}}}));
    EXPECT_EQ(events, (std::vector<std::string>{CEventConsts::KBattlePlayerStartChoose,
                                                CEventConsts::KBattleNetCommandComplete}));
}

TEST_F(BattleNetControllerTest, TheDuelStartIsAppliedCountedAndLeftToTheReadyModuleOnlyWhileItListens) {
    // An empty listener in place of the module that takes over a duel start. With it on the bus
    // the command stays open until somebody announces its completion.
    auto ready = platform::listener([] {});
    CEventBus::sharedBus().addEventListener("onDuelStart", ready);
    // The clock is not advanced between this reading and the command, so the offset comes out as
    // exactly wall + 3000 - wall = 3000.
    const auto wall = static_cast<double>(platform::Runtime::current()->clock().wallMillis());
    controller->_onNetworkBattleCommand(
        cmd("onDuelStart", 1,
            {{"startTime", wall + 3000},
             {"duel", json::parse(R"({"duelid": "d7", "myPlayerName": "player2", "currentRound": 0,
            "player1": {"cardList": [{"cardid": 2031, "cardorderid": 900}]},
            "player2": {"cardList": [{"cardid": 2031, "cardorderid": 11}, null, {"cardid": 1011, "cardorderid": 12},
                                     {"cardid": 2041, "cardorderid": 0}, {"cardid": 2041, "cardorderid": "13"}]}})")}}));
    EXPECT_EQ(duel()->duelid(), "d7");
    EXPECT_DOUBLE_EQ(duel()->serverTimeOffset(), 3000);
    // Of the five entries on player2's side two are counted: order id 11, and 13 although it
    // arrives as text. The null entry is passed over without harm.
    const json stats = CEngine::getData("CDataCardStatistics");
    EXPECT_EQ(stats.value("11", 0), 1);
    EXPECT_EQ(stats.value("13", 0), 1);
    EXPECT_FALSE(stats.contains("12")) << "the hero card is not counted";
    EXPECT_FALSE(stats.contains("900")) << "only the own side";
    EXPECT_FALSE(stats.contains("0"));
    EXPECT_EQ(events, (std::vector<std::string>{"onDuelStart"}));
    EXPECT_TRUE(controller->isQueueBusy()) << "the opening gate finishes it";
    // Sent by the test in place of the gate, to close command 1 before the later start arrives.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
    CEventBus::sharedBus().removeEventListener("onDuelStart", ready);

    // A later duel start: nobody waits for it any more, so it finishes at once.
    events.clear();
    // Index 9 has not run in this duel, so the command is not dropped as a repeat of the first
    // start.
    controller->_onNetworkBattleCommand(cmd("onDuelStart", 9, {{"duel", {{"currentRound", 0}}}}));
    EXPECT_FALSE(controller->isQueueBusy());
    EXPECT_EQ(events, (std::vector<std::string>{"onDuelStart", CEventConsts::KBattleNetCommandComplete}));
}

TEST_F(BattleNetControllerTest, ReconnectingReloadsThenReadiesAtOnceAndRunsTheReply) {
    startDuel();
    controller->setIsQueueBusy(true);
    controller->enqueueCommand(cmd("onBroadcastDuel", 3));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    // Ready goes out without waiting for the reload's reply, which the test gives only further
    // down.
    EXPECT_EQ(sentBattleRoutes(), (std::vector<std::string>{BattleNetController::ROUTE_RELOAD_DUEL,
                                                            BattleNetController::ROUTE_READY_ROUND}));
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isEnter());
    const auto wall = static_cast<double>(platform::Runtime::current()->clock().wallMillis());
    ASSERT_TRUE(
        scripted().reply(BattleNetController::ROUTE_RELOAD_DUEL, cmd("onReloadDuel", 3,
                                                                     {{"startTime", wall - 200},
                                                                      {"round", {{"roundNum", 1}, {"state", 2}}},
                                                                      {"chooseStartTime", 100},
                                                                      {"chooseTotalTime", 15000},
                                                                      {"duel", {{"currentRound", 1}}}})));
    advance(1);
    EXPECT_FALSE(overlay->isEnter());
    EXPECT_TRUE(controller->queue().size() == 1u) << "a command still running keeps it waiting";
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
    EXPECT_TRUE(controller->queue().empty());
    // Only the reload carries state 2, so it was the one waiting. The broadcast queued earlier had
    // the same index 3; if it had still been in the queue, the reply would have been dropped as a
    // duplicate.
    EXPECT_EQ(duel()->getCurrentRound()->state(), 2);
    EXPECT_EQ(duel()->getCurrentRound()->get("chooseTotalTime"), 15000);
    // The clock moved by 1 ms between the reading of wall and this check, so the offset is
    // compared within 2 ms and not exactly.
    EXPECT_NEAR(duel()->serverTimeOffset(), -200, 2);
}

// An errcode in the reply makes the reload a failure. It must lead to a single error announcement,
// with the BATTLE_HAS_END text in the box.
TEST_F(BattleNetControllerTest, AFailedReloadLeavesTheBattleAndTellsTheRecovery) {
    startDuel();
    controller->reconnectServer();
    ASSERT_TRUE(scripted().reply(BattleNetController::ROUTE_RELOAD_DUEL, {{"errcode", 500}}));
    advance(1);
    EXPECT_EQ(count(CEventConsts::KEvent_Battle_End_Error), 1u);
    EXPECT_EQ(shownMessage(), CToolLanguage::o().getLanguageString("BATTLE_HAS_END"));
}

TEST_F(BattleNetControllerTest, DisposingWhileAReloadIsUnansweredTakesItsOverlayDown) {
    startDuel();
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    // Two open reloads are tried as well as one: a dispose that took back the overlay for just one
    // request would leave it up in the second pass.
    for (int reloads : {1, 2}) {
        // The new controller is built before the assignment destroys the old one, so for a moment
        // two exist.
        controller = std::make_unique<OpenController>();
        controller->initialize();
        for (int i = 0; i < reloads; ++i) controller->reconnectServer();
        EXPECT_TRUE(overlay->isEnter());
        controller->dispose();
        EXPECT_FALSE(overlay->isEnter()) << reloads << " reloads unanswered";
        events.clear();
        // One reply is given for each open request. Index 0 leaves msgIndex out, so it is the
        // dispose, and no index check, that keeps them from running.
        for (int i = 0; i < reloads; ++i)
            EXPECT_TRUE(scripted().reply(BattleNetController::ROUTE_RELOAD_DUEL, cmd("onReloadDuel", 0)));
        advance(1);
        EXPECT_TRUE(events.empty()) << "a late reply runs nothing";
    }
}

TEST_F(BattleNetControllerTest, NoReloadWhileADuelEndWaits) {
    startDuel();
    // Busy, so that the duel end is still waiting when the reconnect comes. Neither a reload nor a
    // ready may go out then.
    controller->setIsQueueBusy(true);
    controller->enqueueCommand(cmd("onDuelEnd", 8));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    EXPECT_TRUE(sentBattleRoutes().empty());
}

TEST_F(BattleNetControllerTest, ADuelEndAfterAnEscapeRunsAtOnceEvenWhileBusy) {
    startDuel();
    controller->setIsQueueBusy(true);
    // An earlier command that must not hold up the duel end: afterwards the queue is empty,
    // although the test announced no completion.
    controller->enqueueCommand(cmd("onBroadcastDuel", 5));
    duel()->myself()->set("escape", true);
    controller->_onNetworkBattleCommand(cmd("onDuelEnd", 9, {{"duel", {{"currentRound", 3}}}}));
    EXPECT_TRUE(controller->queue().empty());
    EXPECT_EQ(duel()->currentRound(), 3);
    // A headless run has no scene for the closing gate. The log line shows that the duel end got
    // as far as its result, beyond taking over the duel data.
    EXPECT_TRUE(logHas("[WARN] [BattleNetController] no GPU scene runs; the result is shown without the closing gate"));
}

// On an escape error the queue is searched for a duel end. Command 9 is taken past command 5 and
// brings round 4, and the error announcement that would leave the battle is not made.
TEST_F(BattleNetControllerTest, AFailedEscapeWithADuelEndWaitingShowsThatEnd) {
    startDuel();
    controller->setIsQueueBusy(true);
    controller->enqueueCommand(cmd("onBroadcastDuel", 5));
    controller->enqueueCommand(cmd("onDuelEnd", 9, {{"duel", {{"currentRound", 4}}}, {"duelEnd", {{"win", true}}}}));
    CEventBus::sharedBus().dispatchEventWith(BattleNetController::ESCAPE_ERROR_EVENT);
    EXPECT_TRUE(controller->queue().empty());
    EXPECT_EQ(duel()->currentRound(), 4);
    EXPECT_EQ(count(CEventConsts::KEvent_Battle_End_Error), 0u);
}

TEST_F(BattleNetControllerTest, NoCommandRunsAfterADuelEndTakenOutOfTurn) {
    // Both roads that show a duel end at once, from an idle queue.
    for (bool byEscapeError : {false, true}) {
        controller = std::make_unique<OpenController>();
        controller->initialize();
        startDuel();
        if (byEscapeError) {
            // Busy only while the command is added, so that the duel end lies in an idle queue
            // when the escape error comes.
            controller->setIsQueueBusy(true);
            controller->enqueueCommand(cmd("onDuelEnd", 9));
            controller->setIsQueueBusy(false);
            CEventBus::sharedBus().dispatchEventWith(BattleNetController::ESCAPE_ERROR_EVENT);
        } else {
            duel()->myself()->set("escape", true);
            controller->_onNetworkBattleCommand(cmd("onDuelEnd", 9));
        }
        // Drops whatever the duel end announced; a completion counted after this could only come
        // from the broadcast.
        events.clear();
        controller->_onNetworkBattleCommand(cmd("onBroadcastDuel", 10, {{"duel", {{"currentRound", 4}}}}));
        // Such a duel end leaves the queue busy. The broadcast is therefore kept but not run, and
        // round 4 never reaches the duel.
        EXPECT_TRUE(controller->isQueueBusy()) << "escape error road: " << byEscapeError;
        EXPECT_EQ(controller->queue().size(), 1u) << "escape error road: " << byEscapeError;
        EXPECT_EQ(duel()->currentRound(), 1) << "escape error road: " << byEscapeError;
        EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), 0u) << "escape error road: " << byEscapeError;
    }
}

// The escape flag is what sends a duel end down the fast path. The failed escape has to clear it,
// and automatic play with it, so that the player can go on.
TEST_F(BattleNetControllerTest, AFailedEscapeWithNoDuelEndWaitingKeepsTheDuelGoingAndSaysSo) {
    startDuel();
    duel()->myself()->set("escape", true);
    duel()->myself()->set("autoBattle", true);
    CEventBus::sharedBus().dispatchEventWith(BattleNetController::ESCAPE_ERROR_EVENT);
    EXPECT_FALSE(duel()->myself()->flag("escape"));
    EXPECT_FALSE(duel()->myself()->flag("autoBattle"));
    EXPECT_EQ(count(CEventConsts::KEvent_Battle_End_Error), 0u) << "the battle is not left";
    EXPECT_EQ(shownMessage(), CToolLanguage::o().getLanguageString("BATTLE_ESCAPE_FAIL"));
    // A duel end that comes now takes the ordinary road, not the escape fast path.
    controller->setIsQueueBusy(true);
    // With the flag still set, this duel end would have run at once and emptied the queue; that it
    // waits shows the ordinary road.
    controller->_onNetworkBattleCommand(cmd("onDuelEnd", 9));
    EXPECT_EQ(controller->queue().size(), 1u);
}

TEST_F(BattleNetControllerTest, TheDelayedRoundEndIsCancelledWhenTheControllerIsDisposed) {
    for (bool dispose : {false, true}) {
        startDuel();
        events.clear();
        // Automatic play is what puts the round end off. Without it, as in the card dialog test
        // above, a round end with no screen finishes at once.
        duel()->set("autoBattle", true);
        controller = std::make_unique<OpenController>();
        controller->initialize();
        controller->_onNetworkBattleCommand(cmd("onRoundEnd", 1, {{"round", {{"roundNum", 1}, {"state", 4}}}}));
        // One millisecond before the delay is over nothing has finished. The 2 ms that follow go 1
        // ms past it, so the count becomes 1 unless the dispose in between has cancelled the step.
        advance(BattleNetController::ROUND_END_DELAY_MS - 1);
        EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), 0u);
        if (dispose) controller->dispose();
        advance(2);
        // Without a screen the round end finishes as soon as it starts.
        EXPECT_EQ(count(CEventConsts::KBattleNetCommandComplete), dispose ? 0u : 1u) << dispose;
    }
}

}  // namespace
}  // namespace zentrove
