// Tutorial battle 2 played on the battle core with its simulated server: the
// canned commands in the order the script feeds them and nothing sent, which
// card each round lets the player take, the pointers, locks and analytics of
// the script, the lives after each round, the canned answer dropped when the
// battle is left first, and the closing gate's single exit.
#include <string>
#include <vector>

#include "engine/event/CEventConsts.h"
#include "game/battle/guide2/BattleGuide2Fixture.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/guide2/BattleGuideGateEndView2.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"

using namespace zentrove;
using namespace zentrove::test;
using battleguide2::BattleGuideController2;
using battleguide2::BattleGuideGateEndView2;
using battleguide2::BattleGuideView2;
using json = zentrove::Json;

namespace {

// The canned commands of the whole battle, in the order they reach the queue.
const std::vector<std::string> kRound1Opening = {"onDuelStart", "onBroadcastDuel", "onRoundStart", "onPlayerChoosed"};
const std::vector<std::string> kAfterRound1Confirm = {"onRoundEnd", "onBroadcastDuel", "onRoundStart"};
const std::vector<std::string> kAfterRound2Confirm = {"onPlayerChoosed", "onRoundEnd", "onDuelEnd"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::shared_ptr<platform::display::DisplayObject> childOf(const BattleView::ClipPtr& panel, const std::string& name) {
    auto* c =
        panel && panel->isContainer() ? static_cast<platform::display::DisplayObjectContainer*>(panel.get()) : nullptr;
    return c ? c->getChildByName(name) : nullptr;
}

void takeOff(const std::shared_ptr<platform::display::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

bool takesTaps(const BattleView::ClipPtr& panel, const std::string& name) {
    auto b = childOf(panel, name);
    return b && b->mouseEnabled();
}

class BattleGuide2Battle : public Guide2BattleTest {
protected:
    BattleGuideController2& script() { return BattleGuideController2::o(); }

    // Round 1 from the turn's pointer to the confirm, by the script's card.
    void confirmRound1() {
        ASSERT_NO_FATAL_FAILURE(waitForMyTurn(1));
        ASSERT_TRUE(tapMyCard(1)) << ui().lastFailure();
        advance(600);
        ASSERT_TRUE(tapStartFight()) << ui().lastFailure();
    }
    void confirmRound2() {
        ASSERT_NO_FATAL_FAILURE(waitForMyTurn(2));
        ASSERT_TRUE(tapMyCard(0)) << ui().lastFailure();
        advance(600);
        ASSERT_TRUE(tapStartFight()) << ui().lastFailure();
    }
    BattleGuideGateEndView2* gate() const {
        if (!scene || !scene->gpuScene) return nullptr;
        for (const auto& child : scene->gpuScene->aboveLayer().children())
            if (auto* g = dynamic_cast<BattleGuideGateEndView2*>(child.get())) return g;
        return nullptr;
    }
    void playToTheGate() {
        ASSERT_NO_FATAL_FAILURE(confirmRound1());
        ASSERT_NO_FATAL_FAILURE(confirmRound2());
        ASSERT_TRUE(until([&] { return gate() != nullptr; }, 30000)) << "no closing gate";
    }
};

TEST_F(BattleGuide2Battle, FeedsTheCannedDuelInItsOrderAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    // The opening four are fed by the script's start, before the first one runs.
    EXPECT_EQ(fed, kRound1Opening);
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(1));
    // A reconnection and another duel's push change nothing.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    scripted().push(BattleNetController::PUSH_ROUTE,
                    {{"subroute", "onRoundEnd"}, {"duelid", "another-duel"}, {"round", {{"roundNum", 1}}}});
    advance(500);
    EXPECT_EQ(CDataModuleDuel::current()->duelid(), battleguide2::BattleGuideNetController2::DUEL_ID);
    EXPECT_TRUE(pointerOnScreen(BattleGuideView2::FRAME_TAKE_SECOND_CARD));

    ASSERT_TRUE(tapMyCard(1));
    advance(600);
    ASSERT_TRUE(tapStartFight());
    // The answer comes a second after the confirm, not before.
    const auto beforeAnswer = fed.size();
    advance(950);
    EXPECT_EQ(fed.size(), beforeAnswer);
    advance(200);
    EXPECT_EQ(fed, joined(kRound1Opening, kAfterRound1Confirm));

    ASSERT_NO_FATAL_FAILURE(confirmRound2());
    ASSERT_TRUE(until([&] { return gate() != nullptr; }, 30000));
    EXPECT_EQ(fed, joined(joined(kRound1Opening, kAfterRound1Confirm), kAfterRound2Confirm));
    // No ready, round-ready, choice, reload or any other request went out.
    for (const auto& s : scripted().sent()) ADD_FAILURE() << "sent " << s.route;
    EXPECT_EQ(flowExits->exited(), 0) << "the flow ends only on the gate's tip";
}

// Which card each round lets the player take, and what a refused or used card does.
TEST_F(BattleGuide2Battle, EachRoundLetsOnlyTheScriptsCardBeTaken) {
    struct Case {
        int round;
        int card;
        bool taken;        // the choose panel opens for it
        bool detailsOpen;  // its details open instead
        int pointerAfter;  // the guide's pointer frame after the tap
        int stepAfter;     // the script's counter after the tap
    };
    const Case cases[] = {
        {1, 0, false, false, BattleGuideView2::FRAME_TAKE_SECOND_CARD, 1},
        {1, 1, true, false, BattleGuideView2::FRAME_CONFIRM_ROUND1, 2},
        {2, 1, false, true, BattleGuideView2::FRAME_TAKE_FIRST_CARD, 3},
        {2, 0, true, false, BattleGuideView2::FRAME_CONFIRM_ROUND2, 3},
    };
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round) + ", card " + std::to_string(c.card));
        if (c.round != round) {
            if (round == 1) {
                ASSERT_TRUE(tapStartFight());
            }
            round = c.round;
            ASSERT_NO_FATAL_FAILURE(waitForMyTurn(round));
        }
        auto* view = ready->view();
        ASSERT_NE(view, nullptr);
        const int shownBefore = cardShow->entered();
        ASSERT_TRUE(tapMyCard(c.card)) << ui().lastFailure();
        advance(600);
        EXPECT_EQ(view->panelState() == BattleView::Panel_State_ChooseSoldier, c.taken);
        EXPECT_EQ(cardShow->entered() > shownBefore, c.detailsOpen);
        EXPECT_TRUE(pointerOnScreen(c.pointerAfter)) << "frame " << view->guide().currentFrame();
        EXPECT_EQ(script().guideStep, c.stepAfter);
        if (c.taken) {
            // No soldiers to add: plus and minus are locked, start fight is open, 0 of 0 chosen.
            EXPECT_FALSE(takesTaps(view->chooseNumPanel(), "plusButton"));
            EXPECT_FALSE(takesTaps(view->chooseNumPanel(), "minusButton"));
            EXPECT_TRUE(takesTaps(view->chooseNumPanel(), "startFightButton"));
            EXPECT_EQ(view->choosedSoliderNum(), 0);
            EXPECT_EQ(view->remainSoliderNum(), 0);
            EXPECT_EQ(view->selectedIndex(), c.card);
        }
        if (c.detailsOpen) CEngine::exitModule("CModuleCardShow");
    }
    ASSERT_TRUE(tapStartFight());
    EXPECT_EQ(script().guideStep, 4);
    // The confirm gives the soldier buttons back and takes the pointer off.
    EXPECT_TRUE(takesTaps(ready->view()->chooseNumPanel(), "plusButton"));
    EXPECT_TRUE(takesTaps(ready->view()->chooseNumPanel(), "minusButton"));
    EXPECT_EQ(guideClip()->parent(), nullptr);
}

TEST_F(BattleGuide2Battle, TheScreenOffersNoEscapeEntrustSettingsAbuseOrInspire) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(1));
    for (const char* name : {"escapeButton", "entrustButton", "cancelEntrustButton", "settingButton"})
        EXPECT_EQ(ui().find(std::string("QELRootNode/**/") + name), nullptr) << name;
    EXPECT_NE(ui().find("QELRootNode/**/ruleButton"), nullptr) << "the rule button stays";
    auto panel = ready->view()->chooseNumPanel();
    for (const char* name : {"abuseButton", "inspireButton"}) EXPECT_EQ(childOf(panel, name), nullptr) << name;
    auto close = childOf(panel, "closeButton");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->visible());
}

TEST_F(BattleGuide2Battle, LivesAreTenAndTwelveAfterRoundOneAndTenAndEightAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(1));
    EXPECT_EQ(lives(), std::make_pair(12, 12));
    ASSERT_TRUE(tapMyCard(1));
    advance(600);
    ASSERT_TRUE(tapStartFight());
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(2));
    EXPECT_EQ(lives(), std::make_pair(10, 12));
    auto lifeText = [this](const char* panel) {
        auto* field = dynamic_cast<platform::gpu::GpuTextField*>(
            ui().find(std::string("QELRootNode/**/") + panel + "/**/lifeLabel"));
        return field ? field->text() : std::string("<none>");
    };
    EXPECT_EQ(lifeText("spr_player_myself"), "10");
    EXPECT_EQ(lifeText("spr_player_oppo"), "12");
    ASSERT_TRUE(tapMyCard(0));
    advance(600);
    ASSERT_TRUE(tapStartFight());
    ASSERT_TRUE(until([&] { return gate() != nullptr; }, 30000));
    EXPECT_EQ(lives(), std::make_pair(10, 8));
    EXPECT_TRUE(gate()->win());
}

TEST_F(BattleGuide2Battle, TheScriptsStepsAndAnalyticsFollowThePlayer) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    EXPECT_EQ(script().guideStep, BattleGuideController2::GUIDESTEP_LOCKMYCARD);
    ASSERT_NO_FATAL_FAILURE(playToTheGate());
    ASSERT_TRUE(until([&] { return tapCardOnTop(BattleGuideGateEndView2::TIP_FRAME); }, 20000));
    const std::vector<std::string> expected = {
        "EVENT_BATTLE_GUIDE_2_2", "EVENT_BATTLE_GUIDE_2_3", "EVENT_BATTLE_GUIDE_2_4", "EVENT_BATTLE_GUIDE_2_5",
        "EVENT_BATTLE_GUIDE_2_6", "EVENT_BATTLE_GUIDE_2_7", "EVENT_BATTLE_GUIDE_2_8"};
    std::vector<std::string> guideEvents;
    for (const auto& e : events())
        if (e.rfind("EVENT_BATTLE_GUIDE_2_", 0) == 0) guideEvents.push_back(e);
    EXPECT_EQ(guideEvents, expected);
    EXPECT_EQ(script().guideStep, 4);
}

// The input lock: off on the player's turns and while the opponent's card shows, on from each confirm.
TEST_F(BattleGuide2Battle, TheAnimationLockHoldsFromEachConfirmToTheNextTurn) {
    // Whether a press far from the lock's opening is caught by the lock.
    auto locked = [] {
        auto lock = GuideManager::inst().lockView();
        for (auto* o = UiDriver::pressTarget({100, 300}); o; o = o->parent())
            if (o == lock.get()) return true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(1));
    EXPECT_FALSE(locked());
    ASSERT_TRUE(tapMyCard(1));
    advance(600);
    ASSERT_TRUE(tapStartFight());
    EXPECT_TRUE(locked());
    ASSERT_NO_FATAL_FAILURE(waitForMyTurn(2));
    EXPECT_FALSE(locked());
    ASSERT_TRUE(tapMyCard(0));
    advance(600);
    ASSERT_TRUE(tapStartFight());
    EXPECT_TRUE(locked());
    // The opponent's card dialog of round 2 takes its own taps.
    ASSERT_TRUE(until([&] { return ui().find("QELRootNode/**/SBattleOppoCardDialog") != nullptr; }, 5000));
    EXPECT_FALSE(locked());
    ASSERT_TRUE(until([&] { return gate() != nullptr; }, 30000));
    ASSERT_TRUE(until([&] { return tapCardOnTop(BattleGuideGateEndView2::TIP_FRAME); }, 20000));
    EXPECT_FALSE(locked()) << "the closing tip must take its tap";
}

// Leaving the battle between a confirm and its canned answer: nothing more is fed and nothing runs on the gone screen.
TEST_F(BattleGuide2Battle, LeavingBeforeTheCannedAnswerDropsIt) {
    for (int round : {1, 2}) {
        SCOPED_TRACE("round " + std::to_string(round));
        fed.clear();
        ASSERT_NO_FATAL_FAILURE(enterBattle());
        if (round == 1) {
            ASSERT_NO_FATAL_FAILURE(confirmRound1());
        } else {
            ASSERT_NO_FATAL_FAILURE(confirmRound1());
            ASSERT_NO_FATAL_FAILURE(confirmRound2());
        }
        const auto before = fed.size();
        advance(500);
        CEngine::exitModule(Guide2Ready::NAME);
        advance(3000);
        EXPECT_EQ(fed.size(), before);
        // The script no longer drives a screen.
        EXPECT_EQ(script().battleView(), nullptr);
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose);
        advance(100);
        EXPECT_EQ(guideClip()->parent(), nullptr);
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(flowExits->exited(), 0);
    }
}

TEST_F(BattleGuide2Battle, TheGateStopsAtItsLastPictureAndItsTipEndsTheFlowOnce) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NO_FATAL_FAILURE(playToTheGate());
    ASSERT_TRUE(until([&] { return tapCardOnTop(BattleGuideGateEndView2::TIP_FRAME); }, 20000));
    auto* g = gate();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->contentReel());
    // The art counts its frames from 0, the clip from 1.
    EXPECT_EQ(g->contentReel()->currentFrame() - 1, BattleGuideGateEndView2::STOP_FRAME);
    // Waiting longer neither plays on nor closes it.
    advance(5000);
    EXPECT_EQ(g->contentReel()->currentFrame() - 1, BattleGuideGateEndView2::STOP_FRAME);
    EXPECT_EQ(flowExits->exited(), 0);
    // Its titles.
    for (const auto& [panel, title] : {std::pair{"myPanel", "王国之壁"}, std::pair{"oppoPanel", "白龙团长"}}) {
        auto holder = platform::display::findDescendant(g->contentReel().get(), panel);
        auto field = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(
            platform::display::findDescendant(holder.get(), "titleText"));
        ASSERT_TRUE(field) << panel;
        EXPECT_EQ(field->text(), title) << panel;
    }
    EXPECT_EQ(eventCount("EVENT_BATTLE_GUIDE_2_7"), 1);
    EXPECT_EQ(eventCount("EVENT_BATTLE_GUIDE_2_8"), 1);

    // The flow's exit would take the scene away; here the stand-in leaves it, so a second tap and close can come.
    ASSERT_TRUE(ui().tapAt(480, 320)) << ui().lastFailure();
    advance(100);
    EXPECT_EQ(flowExits->exited(), 1);
    EXPECT_EQ(guideClip()->parent(), nullptr);
    ui().tapAt(480, 320);
    g->close();
    advance(100);
    EXPECT_EQ(flowExits->exited(), 1) << "the flow ends once";
}

// The closing gate alone: a close before or after the tap calls back once, and a gate disposed while its tip
// waits never calls back.
TEST_F(BattleGuide2Battle, TheGatesClosingCallsBackOnce) {
    enum class Ending { TapThenClose, CloseThenTap, DisposeBeforeTap };
    struct Case {
        const char* name;
        Ending ending;
        int callbacks;
    };
    const Case cases[] = {
        {"tap, then close", Ending::TapThenClose, 1},
        {"close, then tap", Ending::CloseThenTap, 1},
        {"disposed while the tip waits", Ending::DisposeBeforeTap, 0},
    };
    holdDuel(battleguide2::BattleGuideNetController2::getDuelData()["duel"]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(pair);
        advance(50);
        int called = 0;
        auto g = std::make_shared<BattleGuideGateEndView2>([&called] { ++called; });
        pair->gpuScene->aboveLayer().addChild(g);
        g->refreshData(json{{"duel", CDataModuleDuel::current()->toJson()}, {"win", true}});
        ASSERT_TRUE(until([&] { return tapCardOnTop(BattleGuideGateEndView2::TIP_FRAME); }, 20000));
        EXPECT_TRUE(g->guide().tapPending());
        switch (c.ending) {
            case Ending::TapThenClose:
                ui().tapAt(480, 320);
                g->close();
                break;
            case Ending::CloseThenTap:
                g->close();
                ui().tapAt(480, 320);
                break;
            case Ending::DisposeBeforeTap:
                takeOff(g);
                g->dispose();
                EXPECT_EQ(guideClip()->parent(), nullptr) << "a gone gate's tip must not stay over the screen";
                g.reset();
                ui().tapAt(480, 320);
                break;
        }
        advance(100);
        EXPECT_EQ(called, c.callbacks);
        takeOff(g);
        takeOff(guideClip());
        QELDirector::o().popScene();
        advance(100);
    }
}

}  // namespace
