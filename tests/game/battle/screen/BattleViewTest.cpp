// The battle screen on the virtual clock: its rows, the choose panel and its
// figures, the choose timer, entrusting, the round-start and cards-out
// animations, the full-screen skill clips and its disposal, with the real
// card views, panels, GPU layer and automatic play, and a scripted server.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/battle/screen/BattleScreenMount.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/RoundTipView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/battle/object/RoundChoose.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
namespace fs = std::filesystem;

namespace {

// The screen with its hooks open to the tests.
class OpenBattleView : public BattleView {
public:
    using BattleView::_onClickAbuseButton;
    using BattleView::_onClickCloseChooseNumButton;
    using BattleView::_onClickInspireButton;
    using BattleView::_onClickMyCard;
    using BattleView::_onClickOppentPlayerPanel;
    using BattleView::_onClickStartFightButton;
    using BattleView::BattleView;
};

// Card ids of the shipped card table; the record's figures lie over the table's.
const int kCardIds[] = {2012, 2021, 2022, 2023};

// A card of the given slot. It carries no leadership_actual, so its strength rests on the
// leadership given here unless a test adds that field.
json card(int slot, int leadership, int group, bool used = false) {
    return {{"cardid", kCardIds[slot]}, {"leadership", leadership}, {"power", 10}, {"groupid", group}, {"used", used}};
}

// One player's part of the record. The given number is both the remaining and the starting
// soldiers, so 0 makes a side that has none from the outset.
json side(const std::string& name, int uid, int soldiers, json cards) {
    return {{"name", name},
            {"uid", uid},
            {"nickname", name},
            {"life", 100},
            {"remainSoldierNum", soldiers},
            {"lifeStart", 100},
            {"soldierStart", soldiers},
            {"cardList", std::move(cards)}};
}

// Leaderships 7, 6, 5 and 4 tell the slots apart by their strength text, and the four different
// groups leave no two cards as faction partners.
json fourCards() { return json::array({card(0, 7, 1), card(1, 6, 2), card(2, 5, 3), card(3, 4, 4)}); }

// Looks among the direct children and no deeper. A null root, a root that is no container and an
// unknown name all give null. The result is a raw pointer, good for as long as the tree holds the
// part.
DisplayObject* part(const std::shared_ptr<DisplayObject>& root, const std::string& name) {
    auto* c = root && root->isContainer() ? static_cast<DisplayObjectContainer*>(root.get()) : nullptr;
    return c ? c->getChildByName(name).get() : nullptr;
}

// Accepts null, since the cast then gives null too: a missing part reads "<no text>" and fails the
// comparison without a crash.
std::string textOf(DisplayObject* o) {
    auto* tf = dynamic_cast<platform::display::TextField*>(o);
    return tf ? tf->text() : std::string("<no text>");
}

class BattleScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // Fatal failures in the base SetUp don't leave this function by themselves.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle", "guidepig.bundle",
                                             "msgbox.bundle", BattleRuleTip::BUNDLE_FILE}));
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal", "smallcard"}));
        // The two modules are replaced before a screen is built, and their recorders are kept by
        // name for the tests to read.
        for (const char* name : {"CModuleCardShow", "CModuleUserInfo"}) {
            auto m = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(m) << name;
            standIns[name] = m;
        }
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        // High enough for both boosts, which the level test finds unlocked at 15 and at 20.
        setLevel(30);
        // chooseReply is read when the request comes, not now, so a test can have one choice
        // refused and the next accepted.
        scripted().onRequest("battle.battleHandler.chooseCardFight", [this](const json& msg) {
            choices.push_back(msg);
            return chooseReply;
        });
    }
    void TearDown() override {
        // The view is null when a test has released it itself or failed before building.
        if (view) view->dispose();
        view.reset();
        GameUiTest::TearDown();
    }

    // The level has to be set before build(), because the locked boost buttons are taken out when
    // the panel is made.
    void setLevel(int level) { CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", level}}); }
    CDataModuleDuel& data() { return *CDataModuleDuel::registered(); }
    std::shared_ptr<Duel> duel() { return data().duel(); }
    double wallNow() { return static_cast<double>(platform::Runtime::current()->clock().wallMillis()); }

    // A duel in round 1 in which I choose first (state INIT), four cards a side.
    json duelRecord(const std::string& me = "player1", int battleType = 1, int mySoldiers = 10) {
        const bool one = me == "player1";
        return {{"myPlayerName", me},
                {"currentRound", 1},
                {"duelid", "d-1"},
                {"battleType", battleType},
                {"player1", side("player1", one ? 101 : 202, one ? mySoldiers : 10, fourCards())},
                {"player2", side("player2", one ? 202 : 101, one ? 10 : mySoldiers, fourCards())}};
    }
    json roundRecord(const std::string& me = "player1", const std::string& first = "player1", int state = 1,
                     bool deadline = true) {
        json r = {{"roundNum", 1}, {"state", state}, {"myPlayerName", me}, {"firstPlayerName", first}};
        // Without a deadline both time fields are left out altogether. With one, the window opens
        // now and lasts 20 s on the virtual clock.
        if (deadline) {
            r["chooseStartTime"] = wallNow();
            r["chooseTotalTime"] = 20000;
        }
        return r;
    }

    // The round goes into the duel after the record and before the duel is stored, so whoever
    // hears of the new duel finds it whole. A null round is skipped.
    void putDuel(const json& record, const json& round) {
        auto d = std::make_shared<Duel>();
        d->refreshWithData(record);
        if (!round.is_null()) d->setRoundData(round);
        data().setDuel(d);
    }

    void build(const json& record, const json& round) {
        putDuel(record, round);
        ASSERT_NO_FATAL_FAILURE(test::mountBattleScreen(scene, gpu, view));
        // The screen builds itself on the frames after the mount.
        advance(50);
        ASSERT_TRUE(view->isInitialized());
        // The later lookups by slot rely on these four cards.
        ASSERT_EQ(view->myCardViewList().size(), 4u);
    }

    // Tests change the duel in place. Storing the same object again announces it, and the screen
    // then follows the change.
    void storeAgain() { data().setDuel(duel()); }
    BattleCardView& mine(int i) { return *view->myCardViewList().at(i); }
    BattleCardView& theirs(int i) { return *view->oppoCardViewList().at(i); }
    DisplayObject* panelPart(const std::string& name) { return part(view->chooseNumPanel(), name); }
    std::string label() { return textOf(panelPart("chooseNumLabel")); }
    // The button runs from 63 at count 0 to 514 at the full count, 451 units along the bar.
    double sliderX() { return panelPart("slideButton")->x(); }
    // A tap on my card of that slot, as a player presses it, with the rows in their places; whether it opened
    // the choose panel.
    bool openPanelOn(int slot) {
        // After building, the rows still stand out of view, so they are put in place and a frame
        // is run before a card can be tapped.
        view->resetCardPosition();
        ui().frame();
        // True when the tap was taken and the panel is open. A tap that led to the card's details
        // gives false.
        const bool taken = ui().tap("myCardGpu_" + std::to_string(slot) + "/cardButton") &&
                           view->panelState() == BattleView::Panel_State_ChooseSoldier;
        advance(300);  // the big card has arrived, the lock is off
        return taken;
    }

    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<BattleGpuView> gpu;
    std::shared_ptr<OpenBattleView> view;
    std::map<std::string, std::shared_ptr<test::RecordingModule>> standIns;
    std::vector<json> choices;
    // What the scripted server answers to a card choice. An empty object accepts it, an errcode
    // refuses it.
    json chooseReply = json::object();
};

constexpr double kEps = 1e-6;

// Checks both layouts of the rows, wide and shrunk, and that closing the panel restores the first
// one exactly.
TEST_F(BattleScreen, RowsStandAtTheirSlotsAndShrinkWhileIChoose) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    // The row is centred on 960 with 234.05 between slots and cards 192 wide: (960 - 3 * 234.05 -
    // 192) / 2 = 32.925, then 266.975 and so on.
    const double full[] = {32.925, 266.975, 501.025, 735.075};
    // The shrunk slots stand 174.7 apart, starting at 280.55, which leaves room on the left.
    const double small[] = {280.55, 455.25, 629.95, 804.65};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(BattleView::slotX(i, 4), full[i], kEps);
        EXPECT_NEAR(mine(i).x(), full[i], kEps);
        EXPECT_NEAR(theirs(i).x(), full[i], kEps);
        EXPECT_NEAR(mine(i).y(), BattleView::MyCardOutY, kEps) << "built out of view";
        EXPECT_NEAR(theirs(i).y(), BattleView::OppoCardOutY, kEps);
    }
    // With three cards there are two gaps, so the first slot moves in to 149.95.
    EXPECT_NEAR(BattleView::slotX(0, 3), (960 - 234.05 * 2 - 192) / 2, kEps);
    view->resetCardPosition();
    ASSERT_TRUE(openPanelOn(1));
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_ChooseSoldier);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mine(i).x(), small[i], kEps);
        EXPECT_NEAR(theirs(i).x(), small[i], kEps);
        // Cards 192 wide are drawn 146 wide, a scale of about 0.76.
        EXPECT_NEAR(theirs(i).scaleX(), 146.0 / 192.0, kEps);
        EXPECT_NEAR(theirs(i).y(), BattleView::OppoCardSmallY, kEps);
        // The chosen card is left out here, as its scale goes to 0. Its place in the row is still
        // checked like the others.
        if (i != 1) {
            EXPECT_NEAR(mine(i).scaleX(), 146.0 / 192.0, kEps);
        }
        EXPECT_NEAR(mine(i).y(), BattleView::MyCardSmallY, kEps);
    }
    EXPECT_NEAR(mine(1).scaleX(), 0, kEps) << "the chosen card shrinks away";
    EXPECT_TRUE(view->chooseNumPanel()->visible());
    // The timer moves aside to 18.5 while the panel is open and returns to 355.45 with the wide
    // rows.
    EXPECT_NEAR(view->timerPanel()->x(), 18.5, kEps);
    view->_onClickCloseChooseNumButton(nullptr);
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mine(i).x(), full[i], kEps);
        EXPECT_NEAR(mine(i).scaleX(), 1, kEps);
        EXPECT_NEAR(mine(i).y(), BattleView::MyCardNormalY, kEps);
    }
    EXPECT_FALSE(view->chooseNumPanel()->visible());
    EXPECT_NEAR(view->timerPanel()->x(), 355.45, kEps);
}

// Sprite names go by player, not by side: card1_ belongs to player1 even when that is the
// opponent. Battle steps name their targets this way, so a mix-up would play effects on the wrong
// side.
TEST_F(BattleScreen, TargetNamesFollowMySide) {
    struct Case {
        const char* me;
        const char* myCards;
        const char* theirCards;
        const char* myPanel;
        const char* theirPanel;
    };
    for (const Case& c : {Case{"player1", "card1_", "card2_", "player1", "player2"},
                          Case{"player2", "card2_", "card1_", "player2", "player1"}}) {
        SCOPED_TRACE(c.me);
        // The old screen has its sprites under the same names, so it goes before the next one is
        // built.
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(build(duelRecord(c.me), roundRecord(c.me, c.me)));
        auto& sprites = SpriteController::o();
        for (int i = 0; i < 4; ++i) {
            // Compares addresses: the name must lead to the very card that stands in the row.
            EXPECT_EQ(sprites.getSpriteByName(c.myCards + std::to_string(i)).get(), &mine(i));
            EXPECT_EQ(sprites.getSpriteByName(c.theirCards + std::to_string(i)).get(), &theirs(i));
        }
        EXPECT_EQ(sprites.getSpriteByName(c.myPanel).get(), view->myPlayerPanel());
        EXPECT_EQ(sprites.getSpriteByName(c.theirPanel).get(), view->oppoPlayerPanel());
    }
}

// The net remaining is what is left of 10 soldiers after the boosts: abuse takes three, inspire
// two. The count is cut to it, and the slider stands at count / net * 451 + 63, so 3 of 7 gives
// about 256.3.
TEST_F(BattleScreen, CountLabelAndSliderFollowTheNetRemaining) {
    struct Case {
        const char* what;
        bool abuse, inspire;
        int asked;
        const char* label;
        double slider;
    };
    const Case cases[] = {
        {"plain", false, false, 5, "5/10", 5.0 / 10 * 451 + 63},    {"all", false, false, 10, "10/10", 514},
        {"abuse takes three", true, false, 10, "7/7", 514},         {"inspire takes two", false, true, 10, "8/8", 514},
        {"abuse, half", true, false, 3, "3/7", 3.0 / 7 * 451 + 63}, {"none", false, false, 0, "0/10", 63},
    };
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one open panel and the handlers toggle, so a boost is switched just when
        // its state differs from the one wanted.
        if (view->abuse() != c.abuse) view->_onClickAbuseButton(nullptr);
        if (view->inspire() != c.inspire) view->_onClickInspireButton(nullptr);
        ASSERT_EQ(view->abuse(), c.abuse);
        ASSERT_EQ(view->inspire(), c.inspire);
        view->setChoosedSoliderNum(c.asked);
        EXPECT_EQ(label(), c.label);
        EXPECT_NEAR(sliderX(), c.slider, 1e-9);
        // sliderXFor() must agree with where the button really stands. Without a soldierBar the
        // left side is -1, which no slider position from 63 on can match.
        EXPECT_NEAR(part(view->chooseNumPanel(), "soldierBar") ? view->sliderXFor(view->choosedSoliderNum()) - 63 : -1,
                    sliderX() - 63, 1e-9);
        // Strength is (count + 1) times the leadership, here 7: five soldiers give 42, none still
        // give 7.
        EXPECT_EQ(textOf(panelPart("strengthText")), std::to_string((view->choosedSoliderNum() + 1) * 7));
        EXPECT_EQ(panelPart("abuseSelectedButton")->visible(), c.abuse);
        EXPECT_EQ(panelPart("abuseButton")->visible(), !c.abuse);
        EXPECT_EQ(panelPart("inspireSelectedButton")->visible(), c.inspire);
    }
    // The last case leaves both boosts off, so these counts are out of 10.
    EXPECT_EQ(view->countForSliderX(514), 10);
    // 0.55 of the bar is 5.5 soldiers, which goes up to 6.
    EXPECT_EQ(view->countForSliderX(63 + 451 * 0.55), 6) << "rounded to the nearest count";
}

// A boost that takes soldiers away can cut the count, but giving them back doesn't raise it again:
// 8 becomes 7 of 7 under abuse and stays 7, now of 10, once abuse is off.
TEST_F(BattleScreen, AbuseLowersTheCountAndKeepsItWhenSwitchedOff) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    std::vector<int> announced;
    auto l = platform::listener([&](platform::Event&, const json& d) { announced.push_back(d.get<int>()); });
    // Added after the panel has opened, so that the list starts with this test's own changes.
    CEventBus::sharedBus().addEventListener("KBattleSoliderNumChanged", l);
    view->setChoosedSoliderNum(8);
    view->_onClickAbuseButton(nullptr);
    EXPECT_EQ(view->choosedSoliderNum(), 7);
    EXPECT_EQ(label(), "7/7");
    EXPECT_NEAR(sliderX(), 514, kEps);
    view->_onClickAbuseButton(nullptr);
    EXPECT_FALSE(view->abuse());
    EXPECT_EQ(view->choosedSoliderNum(), 7);
    EXPECT_EQ(label(), "7/10");
    EXPECT_NEAR(sliderX(), 7.0 / 10 * 451 + 63, kEps);
    view->setChoosedSoliderNum(7);  // unchanged: no announcement
    view->setChoosedSoliderNum(-4);
    view->setChoosedSoliderNum(99);
    // 8 is announced, 7 is no change, -4 is raised to 0 and 99 cut to 10. The cut from 8 to 7 made
    // by the abuse button isn't announced by this event.
    EXPECT_EQ(announced, (std::vector<int>{8, 0, 10}));
    // The bus is shared and the listener refers to a local list, so it has to go before the test
    // returns.
    CEventBus::sharedBus().removeEventListener("KBattleSoliderNumChanged", l);
}

// With no soldiers the net remaining is 0 and count / net has no value. The slider then stays at
// its left end, and the strength is (0 + 1) * 7 = 7.
TEST_F(BattleScreen, NoSoldiersLeftPinsTheSlider) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord("player1", 1, 0), roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    // Asking for three is cut to none, as the label below shows.
    view->setChoosedSoliderNum(3);
    view->_onClickAbuseButton(nullptr);
    view->_onClickInspireButton(nullptr);
    EXPECT_FALSE(view->abuse()) << "abuse needs three soldiers";
    EXPECT_FALSE(view->inspire()) << "inspire needs two";
    EXPECT_EQ(label(), "0/0");
    EXPECT_NEAR(sliderX(), 63, kEps);
    EXPECT_EQ(textOf(panelPart("strengthText")), "7");
}

// While dragging, the count follows the button. On release the button jumps to the exact place of
// the rounded count.
TEST_F(BattleScreen, DraggingTheSliderSetsTheCountAndReleaseSnapsIt) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    ASSERT_NEAR(sliderX(), 63, kEps);
    // Half the bar and a little: the count is rounded, the slider then stands on it.
    ASSERT_TRUE(ui().drag("chooseNumPanel/slideButton", 451 * 0.53, 0, 8));
    advance(20);
    // 0.53 of the bar is 5.3 soldiers, rounded to 5, and the button goes back from 0.53 to 0.5 of
    // the bar.
    EXPECT_EQ(view->choosedSoliderNum(), 5);
    EXPECT_EQ(label(), "5/10");
    EXPECT_NEAR(sliderX(), 5.0 / 10 * 451 + 63, kEps);
    // The mask uncovers the filled part of the bar, so its width must equal the way the button has
    // come from 63.
    auto* mask = static_cast<DisplayObjectContainer*>(panelPart("soldierBar"))->getChildByName("soldierBarMask").get();
    EXPECT_NEAR(mask->width(), sliderX() - 63, kEps);
    // Far past the right end: clamped to the whole net remaining.
    ASSERT_TRUE(ui().drag("chooseNumPanel/slideButton", 900, 0, 4));
    advance(20);
    EXPECT_EQ(view->choosedSoliderNum(), 10);
    EXPECT_NEAR(sliderX(), 514, kEps);
    // A move after the release changes nothing: the stage no longer listens.
    ui().mouseMove(100, 300);
    advance(20);
    EXPECT_EQ(view->choosedSoliderNum(), 10);
}

// A level's tip has two frames, the first when my choosing starts and the next when the soldier
// panel opens: 1-1-1 goes from 14 to 15. Sending the choice removes the tip.
TEST_F(BattleScreen, StoryLevelsShowTheirRuleTips) {
    struct Case {
        const char* level;
        int turn, firstRound;
    };
    for (const Case& c : {Case{"1-1-1", 14, 15}, Case{"1-4-1", 34, 35}, Case{"1-6-1", 48, 49}}) {
        SCOPED_TRACE(c.level);
        if (view) view->dispose();
        // The level has to be in the params before the screen is built.
        BattleParams::setParams(json{{"battleType", 1}, {"level", c.level}});
        ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
        // The start of my choosing is announced by hand, so the test doesn't have to play the
        // round's opening.
        CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose");
        auto tip = BattleRuleTip::shared();
        ASSERT_NE(tip, nullptr);
        // The tip is one shared object, so its parent shows that it sits on this screen and not on
        // the one before.
        EXPECT_EQ(tip->parent(), view.get());
        EXPECT_EQ(tip->frame(), c.turn);
        ASSERT_NE(tip->clip(), nullptr);
        // The tip stands beside the cards and the panel: they take their taps while it shows.
        ASSERT_TRUE(openPanelOn(1)) << ui().lastFailure();
        EXPECT_EQ(tip->frame(), c.firstRound);
        // The panel opened after the tip came up, yet the tip must still be the last child, drawn
        // above it.
        EXPECT_EQ(view->getChildIndex(tip.get()), view->numChildren() - 1) << "on top";
        ASSERT_TRUE(ui().tap("chooseNumPanel/plusButton")) << ui().lastFailure();
        ASSERT_TRUE(ui().tap("chooseNumPanel/startFightButton")) << ui().lastFailure();
        EXPECT_EQ(tip->parent(), nullptr) << "a committed choice takes the tip away";
    }
    BattleParams::setParams(json{{"battleType", 1}, {"level", "2-1-1"}});
    if (view) view->dispose();
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose");
    auto tip = BattleRuleTip::shared();
    // The shared tip may still exist from the levels above. It counts as not shown when it has no
    // parent.
    EXPECT_TRUE(!tip || tip->parent() == nullptr) << "other levels show no tip";
}

// A card's leadership_actual takes the place of its leadership when present. Card 0 has 7 but
// fights with 5, so three soldiers give (3 + 1) * 5 = 20.
TEST_F(BattleScreen, StrengthUsesTheInBattleLeadership) {
    json record = duelRecord();
    record["player1"]["cardList"][0]["leadership_actual"] = 5;
    ASSERT_NO_FATAL_FAILURE(build(record, roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    view->setChoosedSoliderNum(3);
    EXPECT_EQ(textOf(panelPart("strengthText")), "20");
    view->_onClickCloseChooseNumButton(nullptr);
    ASSERT_TRUE(openPanelOn(1));  // leadership 6, no in-battle value
    // (3 + 1) * 6 = 24: the count of 3 was kept when the panel closed and opened on another card.
    EXPECT_EQ(textOf(panelPart("strengthText")), "24");
}

// A tap on my card opens the soldier panel just when the card is free and the choice is mine to
// make. The three cases break one condition each, and the tap then shows the card's details.
TEST_F(BattleScreen, CardsThatCannotBeChosenOpenTheirDetails) {
    struct Case {
        const char* what;
        std::string first;
        bool used;
        bool entrusting;
    };
    const Case cases[] = {
        {"used card", "player1", true, false},
        {"opponent's turn", "player2", false, false},
        {"entrusted", "player1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (view) view->dispose();
        json record = duelRecord();
        record["player1"]["cardList"][2]["used"] = c.used;
        ASSERT_NO_FATAL_FAILURE(build(record, roundRecord("player1", c.first)));
        // Sets the flag without starting automatic play, so the tap meets an entrusted screen and
        // no controller interferes.
        view->isEntrusting = c.entrusting;
        auto& details = standIns["CModuleCardShow"]->enters;
        // The recorder keeps its entries over the cases, so they are cleared before the tap that
        // is counted.
        details.clear();
        view->resetCardPosition();
        ui().frame();
        ASSERT_TRUE(ui().tap("myCardGpu_2/cardButton"));
        ASSERT_EQ(details.size(), 1u);
        EXPECT_EQ(details[0]["card"]["cardid"], kCardIds[2]);
        EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
        EXPECT_FALSE(view->chooseNumPanel()->visible());
    }
    // The opponent's cards always show their details.
    auto& details = standIns["CModuleCardShow"]->enters;
    details.clear();
    // The screen of the last case is still entrusted, which makes no difference to the opponent's
    // cards.
    ASSERT_TRUE(ui().tap("oppoCardGpu_1/cardButton"));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]["card"]["cardid"], kCardIds[1]);
}

// From the tap until the big card has arrived, about 220 ms, further taps and the close button are
// ignored. Otherwise the pending steps of the first card would end up on a panel opened for a
// second one.
TEST_F(BattleScreen, ASecondTapWhileThePanelOpensDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(view->_onClickMyCard(&mine(0)));
    // 150 ms falls inside the lock, past the 100 ms delay but before the 0.12 s move is over.
    advance(150);
    EXPECT_TRUE(view->cardClickLocked());
    EXPECT_FALSE(view->_onClickMyCard(&mine(2)));
    view->_onClickCloseChooseNumButton(nullptr);
    EXPECT_EQ(view->selectedIndex(), 0);
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_ChooseSoldier) << "close waits for the lock";
    // The ignored tap must not fall through to the card's details either.
    EXPECT_TRUE(standIns["CModuleCardShow"]->enters.empty());
    advance(100);  // 100 ms + 0.12 s after the tap, and a frame
    EXPECT_FALSE(view->cardClickLocked());
    EXPECT_NEAR(view->bigCard()->x(), 6.6, kEps);
    // With the lock off, tapping another card while the panel is open moves the choice over to it.
    EXPECT_TRUE(view->_onClickMyCard(&mine(2)));
    EXPECT_EQ(view->selectedIndex(), 2);
}

// The panel is closed by new duel data while its opening steps are still pending. When those run
// later they must not bring the big card back.
TEST_F(BattleScreen, ARefreshThatClosesTheOpeningPanelClosesItAgainOnArrival) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(view->_onClickMyCard(&mine(0)));
    advance(50);
    // Both sides have chosen, so there is nothing left for me to pick and the screen closes the
    // panel.
    duel()->getCurrentRound()->setState(Round::STATE::TOWCHOOSED);
    storeAgain();
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
    // Well past the 220 ms at which the big card would have arrived.
    advance(300);
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
    EXPECT_FALSE(view->bigCard()->visible()) << "the big card went with the panel";
    EXPECT_FALSE(view->chooseNumPanel()->visible());
}

// Inspire is there at 15 and not at 10, abuse at 20 and not at 19. One hint at most is shown,
// inspire's first: at 20 with inspire's step not passed it is frame 6, and once that step is
// passed abuse gets frame 7.
TEST_F(BattleScreen, BoostsUnlockByLevelWithOneHint) {
    struct Case {
        int level;
        bool inspirePassed;
        bool inspire, abuse;
        int hintFrame;  // 0: no hint
    };
    const Case cases[] = {
        {10, false, false, false, 0}, {15, false, true, false, 6}, {19, true, true, false, 0},
        {20, false, true, true, 6},   {25, true, true, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (view) view->dispose();
        // Guide steps live in a shared service, so the steps passed in one case would hide the
        // hint in the next.
        GuideService::reset();
        if (c.inspirePassed) GuideService::inst().updateGuide2("battle_inspire");
        setLevel(c.level);
        ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
        // A locked boost is taken out of the panel, not just hidden, so the lookup gives null.
        EXPECT_EQ(panelPart("inspireButton") != nullptr, c.inspire);
        EXPECT_EQ(panelPart("abuseButton") != nullptr, c.abuse);
        EXPECT_NE(panelPart("inspireSelectedButton"), nullptr) << "the on faces stay";
        auto* hint = panelPart("battleGuide1_1");
        ASSERT_EQ(hint != nullptr, c.hintFrame != 0);
        if (hint) {
            EXPECT_EQ(dynamic_cast<platform::display::TimelineClip*>(hint)->currentFrame(), c.hintFrame);
            EXPECT_NEAR(hint->x(), -278, kEps);
            EXPECT_NEAR(hint->y(), -229.6, kEps);
        }
        int hints = 0;
        // A lookup by name finds a single child, so a doubled hint would go unnoticed. This counts
        // them.
        for (const auto& ch : static_cast<DisplayObjectContainer&>(*view->chooseNumPanel()).children())
            if (ch->name() == "battleGuide1_1") ++hints;
        EXPECT_LE(hints, 1);
    }
}

// At level 20 with no step passed, the hint belongs to inspire. Using abuse leaves both the hint
// and its own step as they were, and inspire then passes its step and removes the hint.
TEST_F(BattleScreen, SwitchingTheHintedBoostPassesItsGuideStep) {
    GuideService::reset();
    setLevel(20);
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_NE(panelPart("battleGuide1_1"), nullptr);
    ASSERT_TRUE(openPanelOn(0));
    view->_onClickAbuseButton(nullptr);  // not the hinted one
    EXPECT_NE(panelPart("battleGuide1_1"), nullptr);
    view->_onClickInspireButton(nullptr);
    EXPECT_EQ(panelPart("battleGuide1_1"), nullptr);
    EXPECT_TRUE(GuideService::inst().isGuide("battle_inspire", 1));
    EXPECT_FALSE(GuideService::inst().isGuide("battle_abuse", 1));
}

// When my window has run out, the screen switches automatic play on by itself. The choice then
// takes the usual way: request, state of the round and mark on the card.
TEST_F(BattleScreen, TheDeadlineOnMyTurnEntrustsAndAChoiceFollows) {
    json round = roundRecord();
    round["chooseStartTime"] = wallNow() - 30000;  // the window closed 10 s ago
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), round));
    // Build and this step take 70 ms, too short for the automatic choice, which is looked for
    // after the next 600 ms.
    advance(20);
    EXPECT_TRUE(view->isEntrusting) << "entrusted without a question";
    ASSERT_NE(view->entrustController(), nullptr);
    EXPECT_EQ(ui().find("QuestionBox"), nullptr);
    EXPECT_TRUE(ui().visible("BattleGpuView/**/cancelEntrustButton"));
    EXPECT_FALSE(ui().visible("BattleGpuView/**/entrustButton"));
    advance(600);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]["abuse"], false);
    EXPECT_EQ(choices[0]["inspire"], false);
    EXPECT_EQ(duel()->getCurrentRound()->state(), Round::STATE::ONECHOOSED);
    // The card picked by automatic play isn't fixed, so its slot is read from the request.
    EXPECT_TRUE(mine(choices[0]["cardIndex"].get<int>()).selected());
    view->_onClickCancelEntrust(nullptr);
    EXPECT_FALSE(view->isEntrusting);
    EXPECT_EQ(view->entrustController(), nullptr);
    EXPECT_TRUE(ui().visible("BattleGpuView/**/entrustButton"));
}

TEST_F(BattleScreen, TheBarEmptiesTowardsTheServersDeadline) {
    json record = duelRecord();
    json round = roundRecord();
    round["chooseStartTime"] = wallNow() - 5000;  // 15 s of 20 left
    ASSERT_NO_FATAL_FAILURE(build(record, round));
    auto bar = part(view->timerPanel(), "bar");
    ASSERT_NE(bar, nullptr);
    auto* c = static_cast<DisplayObjectContainer*>(bar);
    // The background's width is the length of a full bar.
    const double full = c->getChildByName("barbg")->width();
    advance(7500);
    EXPECT_NEAR(c->getChildByName("barmask")->width() / full, 7500.0 / 15050, 0.01);
    EXPECT_FALSE(view->isEntrusting);
    EXPECT_EQ(textOf(part(view->timerPanel(), "timerTipLabel")),
              CToolLanguage::o().getLanguageString("BATTLE_MYTURN", {{"round", 1}}));
}

// With no deadline in the round there is nothing to count down, so the timer stands. Types 2 and 4
// show a waiting text, type 1 names the opponent's turn.
TEST_F(BattleScreen, AFreeBattleWithoutDeadlineWaitsOnTheOpponent) {
    struct Case {
        int battleType;
        const char* key;
    };
    for (const Case& c : {Case{2, "BATTLE_WAITANIM"}, Case{4, "BATTLE_WAITANIM"}, Case{1, "BATTLE_OPPOTURN"}}) {
        SCOPED_TRACE(c.battleType);
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(
            build(duelRecord("player1", c.battleType), roundRecord("player1", "player2", 1, false)));
        EXPECT_EQ(textOf(part(view->timerPanel(), "timerTipLabel")),
                  CToolLanguage::o().getLanguageString(c.key, {{"round", 1}}));
        EXPECT_TRUE(view->timerStopped());
        auto* mask =
            static_cast<DisplayObjectContainer*>(part(view->timerPanel(), "bar"))->getChildByName("barmask").get();
        // An odd width is set by hand: a timer that still ran would overwrite it within the 500
        // ms.
        mask->setWidth(17);
        advance(500);
        EXPECT_NEAR(mask->width(), 17, kEps) << "a stopped bar stands still";
    }
}

// Order of the opening: 300 ms of pause, the banner, then the rows fly in with slot 3 undelayed
// and slot 0 last. The callback comes when the opponent's slot 3 has landed, before the rows are
// complete.
TEST_F(BattleScreen, RoundStartFliesTheRowsInAndCallsBackAtTheOpponentsLastSlot) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    bool called = false;
    double calledAt = -1;
    const double start = platform::Runtime::current()->clock().nowMillis();
    // The checks inside run at the very moment of the call, which the clock steps outside could
    // miss. The callback refers to locals, so it has to run before the test ends.
    view->playRoundStart([&] {
        called = true;
        calledAt = platform::Runtime::current()->clock().nowMillis() - start;
        EXPECT_NEAR(theirs(3).y(), BattleView::OppoCardNormalY, kEps);
        EXPECT_NEAR(mine(3).y(), BattleView::MyCardNormalY, kEps);
        EXPECT_GT(mine(0).y(), BattleView::MyCardNormalY + 1) << "the first slot is still on its way";
        EXPECT_TRUE(view->timerPanel()->visible());
    });
    // The timer is hidden during the opening and is back by the time of the callback.
    EXPECT_FALSE(view->timerPanel()->visible());
    advance(290);
    EXPECT_EQ(ui().find("RoundTipView"), nullptr);
    advance(20);
    EXPECT_NE(ui().find("RoundTipView"), nullptr);
    // Steps of 5 ms keep the moment exact. The limit of 600 steps is 3 s, so a callback that fails
    // to come ends in a failure and not in an endless loop.
    for (int i = 0; i < 600 && !called; ++i) advance(5);
    ASSERT_TRUE(called);
    // 300 ms, the banner, one frame, then 0.15 s for the undelayed slots; each link waits for a stage frame.
    const double frameMs = 1000.0 / platform::Runtime::current()->frameRate();
    // The 1 ms allows for rounding. The upper bound adds one frame for each of the three links
    // that wait for a frame.
    EXPECT_GE(calledAt, 300 + RoundTipView::duration() * 1000 + 150 - 1);
    EXPECT_LE(calledAt, 300 + RoundTipView::duration() * 1000 + 150 + 3 * frameMs);
    // Time for the delayed slots to land as well.
    advance(200);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mine(i).y(), BattleView::MyCardNormalY, kEps);
        EXPECT_TRUE(mine(i).visible());
    }
}

// Sends off the cards that weren't chosen and checks that resetCardPosition() undoes all of it:
// place, scale and visibility.
TEST_F(BattleScreen, CardsOutLeavesTheTwoChosenAndResetBringsAllBack) {
    json round = roundRecord();
    // State 3 is the one in which both sides have chosen. The two choices mark card 1 of mine and
    // card 2 of theirs as selected, and those are the ones that stay.
    round["state"] = 3;
    round["player1Choose"] = {{"cardIndex", 1}, {"soldierNum", 2}};
    round["player2Choose"] = {{"cardIndex", 2}, {"soldierNum", 3}};
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), round));
    view->resetCardPosition();
    ASSERT_TRUE(mine(1).selected());
    ASSERT_TRUE(theirs(2).selected());
    int ends = 0;
    auto l = platform::listener([&] { ++ends; });
    view->addEventListener("battle_skill_step_end", l);
    view->playCardsOut();
    advance(100);
    // The end of the step must wait until the cards have gone, since the next battle step follows
    // it.
    EXPECT_EQ(ends, 0);
    advance(300);
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mine(i).visible(), i == 1);
        EXPECT_EQ(theirs(i).visible(), i == 2);
    }
    // The cards are moved out of view as well as hidden, so a reset has to restore both.
    EXPECT_NEAR(mine(3).y(), BattleView::MyCardOutY, kEps);
    EXPECT_NEAR(theirs(0).y(), BattleView::OppoCardOutY, kEps);
    view->resetCardPosition();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mine(i).visible());
        EXPECT_NEAR(mine(i).y(), BattleView::MyCardNormalY, kEps);
        EXPECT_NEAR(theirs(i).y(), BattleView::OppoCardNormalY, kEps);
        EXPECT_NEAR(mine(i).x(), BattleView::slotX(i, 4), kEps);
        EXPECT_NEAR(mine(i).scaleX(), 1, kEps);
    }
}

// The clip of a critical hit depends on the half in which its source stands: slot 0 gives _2 and
// slot 3 gives _1. The shift of 280.95 applies to my left card (down) and their right card (up),
// and the other two corners stay at 0.
TEST_F(BattleScreen, CriticalClipSideAndHeightFollowTheSource) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    view->resetCardPosition();
    struct Case {
        const char* source;
        const char* clip;
        double y;
    };
    const Case cases[] = {
        {"card1_0", "battle.skill_40_2", 280.95},   // mine, left half
        {"card2_3", "battle.skill_40_1", -280.95},  // theirs, right half
        {"card1_3", "battle.skill_40_1", 0},
        {"card2_0", "battle.skill_40_2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Starts at a value that no case expects, so a height that was not written fails.
        double y = -1;
        EXPECT_EQ(view->skillClipName({{"type", 40}, {"source", c.source}}, &y), c.clip);
        EXPECT_NEAR(y, c.y, kEps);
    }
    double y = -1;
    // Other types have one clip, with no side in its name and no shift.
    EXPECT_EQ(view->skillClipName({{"type", 12}, {"source", "card1_0"}}, &y), "battle.skill_12");
    EXPECT_NEAR(y, 0, kEps);
}

// The full-screen clip plays on the ordinary stage while the GPU layer stands still. The clock
// must run again when the clip ends, or the cards would stay frozen.
TEST_F(BattleScreen, ASkillClipStopsTheGpuClockUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    view->resetCardPosition();
    auto* renderer = platform::gpu::GpuRenderer::current();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->isStarted());
    int ends = 0;
    auto l = platform::listener([&] { ++ends; });
    view->addEventListener("battle_skill_step_end", l);
    view->showSkillEffect({{"type", 40}, {"source", "card1_0"}});
    ASSERT_NE(view->skillClip(), nullptr) << "the art has the critical clip";
    EXPECT_EQ(view->skillClip()->parent(), view.get());
    EXPECT_NEAR(view->skillClip()->y(), 280.95, kEps);
    EXPECT_FALSE(renderer->isStarted());
    EXPECT_DOUBLE_EQ(platform::Runtime::current()->frameRate(), 30);
    // Bounded at 20 s of virtual time, so a clip that doesn't end fails the check below.
    for (int i = 0; i < 2000 && ends == 0; ++i) advance(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view->skillClip(), nullptr);
    EXPECT_TRUE(renderer->isStarted());
    // A type without art ends its step at once.
    view->showSkillEffect({{"type", 999}});
    // The end is announced inside the call, without a frame passing. If missing art stayed silent,
    // whoever waits for the step's end would wait forever.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(logHas("[WARN] BattleView: no skill clip battle.skill_999"));
}

// A clip moves one frame for each stage frame, so the battle speed is applied by changing the
// stage's rate: 30 times the speed, giving 45 at 1.5 and 60 at 2. The rate must be 30 again
// afterwards.
TEST_F(BattleScreen, ASkillClipRunsTheStageAtTheBattleSpeedAndGivesThirtyBack) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    view->resetCardPosition();
    auto& rt = *platform::Runtime::current();
    int ends = 0;
    auto l = platform::listener([&] { ++ends; });
    view->addEventListener("battle_skill_step_end", l);
    uint64_t framesRun = 0;
    // Takes the hook off when the test leaves by whatever way, a failed ASSERT included. It is
    // declared after framesRun, so it is destroyed first and the hook can't count into a dead
    // variable.
    struct Hook {
        platform::Runtime& rt;
        platform::Runtime::HookId id;
        ~Hook() { rt.removeHook(id); }
    } counting{rt, rt.addHook(platform::Runtime::Phase::EnterFrame, [&] { ++framesRun; })};
    // The settings module has to be there before the speed is stored.
    CEngine::enterDataModule(CSystemSetting::NAME);
    struct Case {
        double speed;
        double rate;
    } cases[] = {{1, 30}, {1.5, 45}, {2, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        CSystemSettingManager::setBattleSpeed(c.speed);
        // Checks that neither the last case nor setting the speed has touched the rate: it changes
        // when a clip starts.
        ASSERT_DOUBLE_EQ(rt.frameRate(), 30);
        view->showSkillEffect({{"type", 40}, {"source", "card1_0"}});
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(view->skillClip().get());
        ASSERT_NE(reel, nullptr);
        const int total = reel->totalFrames();
        ASSERT_GT(total, 1);
        EXPECT_DOUBLE_EQ(rt.frameRate(), c.rate);
        const int before = ends;
        const uint64_t firstFrame = framesRun;
        const double start = rt.clock().nowMillis();
        double end = 0;
        // Gives up after 1000 frames, so a stuck clip fails the test and doesn't hang it.
        while (ends == before && framesRun - firstFrame < 1000) {
            advance(1);
            end = rt.clock().nowMillis();
        }
        ASSERT_EQ(ends, before + 1);
        // One clip frame a stage frame, from its first frame to its last, at the clip's rate.
        EXPECT_EQ(framesRun - firstFrame, static_cast<uint64_t>(total - 1));
        EXPECT_NEAR(end - start, (total - 1) * 1000.0 / c.rate, 1000.0 / c.rate + 1);
        EXPECT_DOUBLE_EQ(rt.frameRate(), 30);
    }
    CSystemSettingManager::setBattleSpeed(2);
    view->showSkillEffect({{"type", 40}, {"source", "card1_0"}});
    EXPECT_DOUBLE_EQ(rt.frameRate(), 60);
    // Disposes in the middle of a clip, so the normal end that restores the rate can't come.
    view->dispose();
    EXPECT_DOUBLE_EQ(rt.frameRate(), 30) << "the rate goes back with the screen";
}

// A profile opens for uid 202 but not for 10000, whether sent as number or text, nor for 0 or a
// missing uid. The tap itself is taken in each case; what differs is whether the module is
// entered.
TEST_F(BattleScreen, OnlyARealOpponentHasAProfile) {
    struct Case {
        json uid;
        bool opens;
    };
    for (const Case& c :
         {Case{202, true}, Case{10000, false}, Case{"10000", false}, Case{0, false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.uid.dump());
        if (view) view->dispose();
        json record = duelRecord();
        // A null in the table stands for a record without the field.
        if (c.uid.is_null()) record["player2"].erase("uid");
        else record["player2"]["uid"] = c.uid;
        ASSERT_NO_FATAL_FAILURE(build(record, roundRecord()));
        // A reference to the recorder's own list, so entries made by the tap below appear in it.
        auto& entries = standIns["CModuleUserInfo"]->enters;
        entries.clear();
        ui().frame();
        ASSERT_TRUE(ui().tap("spr_player_oppo/**/playerInfoButton"));
        ASSERT_EQ(entries.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(entries[0]["uid"], 202);
        }
    }
}

// Sending a choice moves the local round on without waiting for the server's round data. Count and
// boosts go back to their start values, ready for the next round.
TEST_F(BattleScreen, ACommittedChoiceMovesTheRoundOnAndResetsTheBoosts) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(2));
    view->setChoosedSoliderNum(4);
    view->_onClickInspireButton(nullptr);
    view->_onClickStartFightButton(nullptr);
    advance(20);
    ASSERT_EQ(choices.size(), 1u);
    // The whole message is compared. Inspire leaves a net of 8, so the count of 4 goes out uncut.
    EXPECT_EQ(choices[0], (json{{"cardIndex", 2}, {"soldierNum", 4}, {"abuse", false}, {"inspire", true}}));
    auto round = duel()->getCurrentRound();
    EXPECT_EQ(round->state(), Round::STATE::ONECHOOSED);
    ASSERT_NE(round->myChoose(), nullptr);
    EXPECT_EQ(round->myChoose()->cardIndex(), 2);
    EXPECT_TRUE(mine(2).selected());
    EXPECT_FALSE(view->inspire());
    EXPECT_EQ(view->choosedSoliderNum(), 0);
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
    EXPECT_EQ(ui().find("MessageBox"), nullptr);
}

// The choice is applied at once and taken back when the server refuses it. Everything it touched
// has to return: state, stored choice, card mark and timer text.
TEST_F(BattleScreen, ARefusedChoiceIsReportedAndCanBeMadeAgain) {
    chooseReply = {{"errcode", 500}, {"msg", "refused"}};
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(1));
    view->setChoosedSoliderNum(3);
    view->_onClickStartFightButton(nullptr);
    EXPECT_EQ(duel()->getCurrentRound()->state(), Round::STATE::ONECHOOSED) << "moved on at once";
    advance(50);
    ASSERT_EQ(choices.size(), 1u);
    // Read again after the reply, which came within the 50 ms above.
    auto round = duel()->getCurrentRound();
    EXPECT_EQ(round->state(), Round::STATE::INIT);
    EXPECT_EQ(round->myChoose(), nullptr);
    EXPECT_FALSE(mine(1).selected());
    EXPECT_EQ(textOf(part(view->timerPanel(), "timerTipLabel")),
              CToolLanguage::o().getLanguageString("BATTLE_MYTURN", {{"round", 1}}));
    EXPECT_TRUE(logHas("[WARN] BattleView: the card choice was refused: {\"errcode\":500,\"msg\":\"refused\"}"));
    // The player is told as well as the log.
    EXPECT_NE(ui().find("MessageBox"), nullptr);
    // The player's tap closes the message, and the card is chosen again, now accepted.
    ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
    advance(10);
    // The handler reads this at the next request, so the second attempt is accepted.
    chooseReply = json::object();
    ASSERT_TRUE(openPanelOn(1));
    view->_onClickStartFightButton(nullptr);
    advance(50);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(duel()->getCurrentRound()->state(), Round::STATE::ONECHOOSED);
}

// The refusal may undo the local step just while the round is still where that step left it. Here
// the server's state 3 arrives first, and rolling back would throw away the newer data.
TEST_F(BattleScreen, ARefusalAfterTheServerMovedTheRoundOnChangesNothing) {
    chooseReply = {{"errcode", 500}};
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    ASSERT_TRUE(openPanelOn(0));
    view->_onClickStartFightButton(nullptr);
    // The server's command arrives before the reply.
    duel()->setRoundData({{"roundNum", 1}, {"state", 3}, {"player1Choose", {{"cardIndex", 0}, {"soldierNum", 0}}}});
    // No time passes between the tap and this, so the refusal is still on its way when the new
    // round is in.
    storeAgain();
    advance(50);
    EXPECT_EQ(duel()->getCurrentRound()->state(), Round::STATE::TOWCHOOSED);
    EXPECT_NE(duel()->getCurrentRound()->myChoose(), nullptr);
}

// Disposes of the screen with as much pending as possible: the round's opening, the two delays of
// a card tap and a running skill clip. None of them may call back later or keep the object alive.
TEST_F(BattleScreen, DisposalEndsEveryListenerAndTimer) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    bool called = false;
    view->playRoundStart([&] { called = true; });
    ASSERT_TRUE(view->_onClickMyCard(&mine(0)));  // 1 ms and 100 ms delays pending
    view->showSkillEffect({{"type", 40}, {"source", "card1_0"}});
    std::weak_ptr<BattleView> weak = view;
    view->dispose();
    // The scene's layer holds a share of the view too, so it must let go before the weak pointer
    // can tell whether something else still does.
    scene->cpuScene->normalLayer().removeChild(view);
    EXPECT_EQ(SpriteController::o().getSpriteByName("card1_0"), nullptr);
    EXPECT_TRUE(platform::gpu::GpuRenderer::current()->isStarted()) << "the GPU clock runs again";
    view.reset();
    // A timer or listener that held a shared pointer to the screen would keep this from expiring.
    EXPECT_TRUE(weak.expired()) << "nothing else holds the screen";
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener("KDataDuel"));
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener("KBattlePlayerStartChoose"));
    // The view is gone by now, so a push, a stored duel and 3 s of timers show whether something
    // still reaches for it.
    scripted().push("battle.onChat", {{"playerName", "player2"}, {"text", "hi"}});
    storeAgain();
    advance(3000);
    EXPECT_FALSE(called);
    EXPECT_TRUE(choices.empty());
}

// Automatic play is a helper of the screen and has to end with it. It is switched on during the
// opponent's turn, so that it is still waiting when the screen goes.
TEST_F(BattleScreen, DisposalStopsAutomaticPlay) {
    json round = roundRecord("player1", "player2");
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), round));
    view->_onClickEntrust(nullptr);
    ASSERT_NE(ui().find("QuestionBox"), nullptr);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    advance(20);
    ASSERT_TRUE(view->isEntrusting);
    view->dispose();
    // My turn comes after the screen went: nobody chooses.
    duel()->getCurrentRound()->setState(Round::STATE::ONECHOOSED);
    CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose");
    // Far longer than the 600 ms within which automatic play makes its choice in the deadline
    // test.
    advance(5000);
    EXPECT_TRUE(choices.empty());
}

}  // namespace

// Here the duel record itself says that play is automatic, apart from the screen's own
// isEntrusting flag. Either one keeps a tap from opening the soldier panel.
TEST_F(BattleScreen, ATappedCardOfADuelInAutomaticModeShowsItsDetails) {
    // The server may mark automatic mode as a boolean or as a number.
    const json marks[] = {true, 1};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.dump());
        if (view) view->dispose();
        json record = duelRecord();
        record["autoBattle"] = mark;
        ASSERT_NO_FATAL_FAILURE(build(record, roundRecord()));
        view->resetCardPosition();
        ui().frame();
        auto& details = standIns["CModuleCardShow"]->enters;
        details.clear();
        ASSERT_TRUE(ui().tap("myCardGpu_2/cardButton"));
        // Time enough for a panel to have opened, had the tap started one.
        advance(300);
        ASSERT_EQ(details.size(), 1u);
        EXPECT_EQ(details[0]["card"]["cardid"], kCardIds[2]);
        EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
        EXPECT_FALSE(view->chooseNumPanel()->visible());
    }
}

// Group 1 as a number and "1" as text have to count as the same faction, so slots 0 and 1 are
// partners while "3" and 4 stay alone.
TEST_F(BattleScreen, FactionPartnersMatchWhetherTheGroupIsANumberOrText) {
    json record = duelRecord();
    // Slots 0 and 1 share faction 1, one written as text; slots 2 and 3 stand alone.
    record["player1"]["cardList"][0]["groupid"] = 1;
    record["player1"]["cardList"][1]["groupid"] = "1";
    record["player1"]["cardList"][2]["groupid"] = "3";
    record["player1"]["cardList"][3]["groupid"] = 4;
    ASSERT_NO_FATAL_FAILURE(build(record, roundRecord()));
    const bool alone[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& mark = mine(i).noGroupTip();
        // The mark for a lone card may be missing or just taken off its parent. Both mean that the
        // card has a partner.
        EXPECT_EQ(mark && mark->parent() != nullptr, alone[i]);
        // The same result is stored on the card itself, where a missing field counts as no
        // partner.
        EXPECT_EQ(mine(i).card()->get("hasSameGroup") == json(true), !alone[i]);
    }
}

// The banner belongs to the GPU layer and runs on when the screen is disposed in the middle of it.
// Its end must not reach back into the screen or start the round.
TEST_F(BattleScreen, ABannerThatEndsAfterTheScreenIsGoneTouchesNothing) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    bool called = false;
    view->playRoundStart([&] { called = true; });
    // The banner comes at 300 ms, so it has just begun.
    advance(310);
    ASSERT_NE(ui().find("RoundTipView"), nullptr) << "the banner plays on the GPU layer";
    std::weak_ptr<BattleView> weak = view;
    view->dispose();
    scene->cpuScene->normalLayer().removeChild(view);
    view.reset();
    ASSERT_TRUE(weak.expired());
    weak.reset();
    // The layer got a raw pointer to the view at the mount, which must be cleared once the view is
    // gone.
    gpu->setBattleView(nullptr);
    // The GPU layer outlives the screen for a moment; its banner still finishes.
    advance(3000);
    EXPECT_EQ(ui().find("RoundTipView"), nullptr);
    EXPECT_FALSE(called);
}

// Goes through real taps on the panel's buttons, where most tests here call the handlers, so it
// also covers the wiring from button to handler.
TEST_F(BattleScreen, AChoiceMadeByTapsReachesTheServer) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    view->resetCardPosition();
    ui().frame();
    ASSERT_TRUE(ui().tap("myCardGpu_1/cardButton"));
    advance(300);
    ASSERT_EQ(view->panelState(), BattleView::Panel_State_ChooseSoldier);
    // Opens on one card, closes and goes on with another: nothing of card 1 may turn up in the
    // message.
    ASSERT_TRUE(ui().tap("chooseNumPanel/closeButton"));
    EXPECT_EQ(view->panelState(), BattleView::Panel_State_Normal);
    ASSERT_TRUE(ui().tap("myCardGpu_3/cardButton"));
    advance(300);
    // Three taps up and one down leave 2. Abuse then lowers the net to 7 without touching the
    // count.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui().tap("chooseNumPanel/plusButton"));
    ASSERT_TRUE(ui().tap("chooseNumPanel/minusButton"));
    EXPECT_EQ(label(), "2/10");
    ASSERT_TRUE(ui().tap("chooseNumPanel/abuseButton"));
    EXPECT_EQ(label(), "2/7");
    ASSERT_TRUE(ui().tap("chooseNumPanel/startFightButton"));
    advance(20);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (json{{"cardIndex", 3}, {"soldierNum", 2}, {"abuse", true}, {"inspire", false}}));
    EXPECT_TRUE(mine(3).selected());
}

// Uses the buttons where the player finds them, on the GPU layer, while question and tip belong to
// other layers. The opponent is choosing, so no automatic choice gets in between.
TEST_F(BattleScreen, TheEntrustButtonsOfTheGpuLayerSwitchAutomaticPlay) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord("player1", "player2")));
    ui().frame();
    // The tip on my panel says the battle is entrusted, so it shows only then.
    ASSERT_NE(ui().find("myPlayerPanel/**/entrustTip"), nullptr);
    EXPECT_FALSE(ui().visible("myPlayerPanel/**/entrustTip"));
    ASSERT_TRUE(ui().tap("spr_battle_normal/entrustButton"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    advance(20);
    EXPECT_TRUE(view->isEntrusting);
    EXPECT_FALSE(ui().visible("spr_battle_normal/entrustButton"));
    EXPECT_TRUE(ui().visible("myPlayerPanel/**/entrustTip"));
    ASSERT_TRUE(ui().tap("spr_battle_normal/cancelEntrustButton"));
    advance(20);
    EXPECT_FALSE(view->isEntrusting);
    EXPECT_TRUE(ui().visible("spr_battle_normal/entrustButton"));
    EXPECT_FALSE(ui().visible("spr_battle_normal/cancelEntrustButton"));
    EXPECT_FALSE(ui().visible("myPlayerPanel/**/entrustTip"));
}

// The cards move and shrink when the panel opens, and the places where they take taps must move
// with them. Otherwise a tap would hit the card that stood there before.
TEST_F(BattleScreen, TapsOnTheRowsStillReachTheirCardsWhileOneIsShrunk) {
    ASSERT_NO_FATAL_FAILURE(build(duelRecord(), roundRecord()));
    view->resetCardPosition();
    ui().frame();
    ASSERT_TRUE(ui().tap("myCardGpu_1/cardButton"));
    advance(300);
    // A frame after the move, so the taps below meet the rows in their shrunk places.
    ui().frame();
    auto& details = standIns["CModuleCardShow"]->enters;
    details.clear();
    ASSERT_TRUE(ui().tap("oppoCardGpu_2/cardButton"));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]["card"]["cardid"], kCardIds[2]);
    // With the panel open on card 1, a tap on card 3 moves the choice over without closing the
    // panel first.
    ASSERT_TRUE(ui().tap("myCardGpu_3/cardButton"));
    advance(300);
    EXPECT_EQ(view->selectedIndex(), 3);
}
