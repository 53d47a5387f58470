// The scripted screens of the first two story levels on the virtual clock, with the real battle screen, guide
// clip and a scripted server: the choice of the script by type and level, the story set-up, the hints and
// voice-overs of each step, the start-fight button refused until every remaining soldier is chosen, and what is
// left of a hint when the battle is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "game/battle/screen/BattleScreenMount.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/Image.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

namespace {

// Runs the story battles end to end: the fixture loads the bundles, puts a duel into the data
// module, mounts a real battle screen and binds the level's script to it. A test then moves the
// script by a bus event, by taps or by setting the soldier count, and lets virtual time pass with
// advance(). What the script did is read back from outside: where the shared guide clip hangs and
// on which frame, which voice-over sounds, what was logged, and what reached the scripted server.
// The duel and battle parameters have to be set before the screen is mounted. Tests that loop over
// cases dispose the old view before building the next, because the clip, the controllers and the
// data module are shared between cases.
const int kCardIds[] = {2012, 2021, 2022, 2023};

// One player's half of the duel data. The four cards get leadership 7, 6, 5 and 4 and the groups 1
// to 4, so no two cards of a side share a group; NoGroupMarksByLevel depends on that. The soldier
// count fills both the start and the remaining number.
json side(const std::string& name, int uid, int soldiers) {
    json cards = json::array();
    for (int i = 0; i < 4; ++i)
        cards.push_back({{"cardid", kCardIds[i]}, {"leadership", 7 - i}, {"power", 10}, {"groupid", i + 1}});
    return {{"name", name},
            {"uid", uid},
            {"nickname", name},
            {"life", 100},
            {"lifeStart", 100},
            {"soldierStart", soldiers},
            {"remainSoldierNum", soldiers},
            {"cardList", cards}};
}

// Fixture behind both suites. Its helpers return text such as "pointer 5" or "guide2" instead of
// asserting themselves, so one comparison covers place and frame, and a failed test prints what
// was on the screen.
class StoryScreenBase : public test::GameUiTest {
protected:
    // The device and the analytics recorder are installed before the base set-up runs, so code
    // started there already meets them.
    void SetUp() override {
        PlatformServices::reset();
        device = test::PhoneDevice::install("iOS");
        umeng = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the loading below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle", "guidepig.bundle",
                                             "msgbox.bundle", BattleRuleTip::BUNDLE_FILE}));
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal", "smallcard"}));
        // Two modules are swapped for recorders, which are kept in standIns so that they live as
        // long as the fixture.
        for (const char* name : {"CModuleCardShow", "CModuleUserInfo"}) {
            auto m = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(m) << name;
            standIns.push_back(m);
        }
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        // The uid is the one putDuel gives to player1, so the user and "my" side of the duel
        // agree.
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 30}});
        // Keeps each card choice that goes out and answers with an empty object. The tests read
        // the soldier number and card index from these messages.
        scripted().onRequest("battle.battleHandler.chooseCardFight", [this](const json& msg) {
            choices.push_back(msg);
            return json::object();
        });
        // The voice-overs, as the ready module leaves them loaded.
        auto store = AssetGroupManager::o().defaultGpuAsset();
        // Fourteen long silences. They are long so that a voice-over does not run out between its
        // start and the check, and each is an object of its own because voice() tells them apart
        // by identity, not by content.
        for (int n = 1; n <= 15; ++n) {
            if (n == 12) continue;  // no level has it
            const std::string name = "guide" + std::to_string(n);
            voices[name] = platform::sound::Sound::silence(30000);
            store->addSound(name, voices[name]);
        }
    }
    // The script goes before the view it was bound to, and the base tear-down runs while the
    // recorder and device are still installed. A test that has already disposed the controller or
    // view must null its pointer, or it is disposed a second time here.
    void TearDown() override {
        if (controller) controller->dispose();
        controller = nullptr;
        if (view) view->dispose();
        view.reset();
        // The clip belongs to GuideManager and outlives the test, so it is taken off whatever
        // parent it still has; otherwise the next test could start with a hint already showing.
        if (auto c = guideClip(); c && c->parent()) c->parent()->removeChild(c);
        BattleParams::clear();
        GameUiTest::TearDown();
        umeng.reset();
        device.reset();
        PlatformServices::reset();
    }

    // Wall time of the virtual clock in milliseconds, the same scale as chooseStartTime in the
    // round data.
    double wallNow() { return static_cast<double>(platform::Runtime::current()->clock().wallMillis()); }
    std::shared_ptr<Duel> duel() { return CDataModuleDuel::registered()->duel(); }

    // Round 1 of a four-card duel with my remaining soldiers; `myTurn`: I choose first, else the opponent does.
    void putDuel(int mySoldiers, bool myTurn = true, double chooseStart = -1) {
        auto d = std::make_shared<Duel>();
        d->refreshWithData({{"myPlayerName", "player1"},
                            {"currentRound", 1},
                            {"duelid", "d-1"},
                            {"battleType", 1},
                            {"player1", side("player1", 101, mySoldiers)},
                            {"player2", side("player2", 202, 10)}});
        // A negative chooseStart means the window opens now. The window lasts 20000 ms, so a start
        // of wallNow() - 19000 leaves 1000 ms of it.
        d->setRoundData({{"roundNum", 1},
                         {"state", 1},
                         {"myPlayerName", "player1"},
                         {"firstPlayerName", myTurn ? "player1" : "player2"},
                         {"chooseStartTime", chooseStart >= 0 ? chooseStart : wallNow()},
                         {"chooseTotalTime", 20000}});
        // Handed over once the round is in place, so whoever reads the duel from the module finds
        // a complete one.
        CDataModuleDuel::registered()->setDuel(d);
    }

    // The story screen of class V on the stage for that level, its controller bound as the ready module binds it.
    template <class V>
    void build(const std::string& level, newLevelGuide::LevelGuideController* c, int mySoldiers = 10,
               bool myTurn = true, double chooseStart = -1) {
        // Parameters and duel come first because the mounted screen is set up from them; swapping
        // these steps with the mount would build it on the data of the case before.
        BattleParams::setParams(json{{"battleType", 1}, {"level", level}});
        putDuel(mySoldiers, myTurn, chooseStart);
        std::shared_ptr<V> v;
        ASSERT_NO_FATAL_FAILURE(test::mountBattleScreen(scene, gpu, v));
        view = v;
        controller = c;
        // A null controller gives the screen without any script, as NoGroupMarksByLevel wants it.
        if (controller) {
            controller->initialize(view);
            controller->start();
        }
        // Initialization needs a little virtual time; the assertion below stops the test if 50 ms
        // were not enough.
        advance(50);
        ASSERT_TRUE(view->isInitialized());
        // tapMyCard addresses the cards by slot 0 to 3, so all four have to be there.
        ASSERT_EQ(view->myCardViewList().size(), 4u);
    }
    // Any level other than 1 gets the second level's script. Both controllers come from o() as
    // shared instances, so the fixture keeps a plain pointer and never deletes one.
    void buildLevel(int level, int mySoldiers = 10, bool myTurn = true, double chooseStart = -1) {
        if (level == 1)
            build<newLevelGuide::level1::BattleGuideView>("1-1-1", &newLevelGuide::level1::BattleGuideController::o(),
                                                          mySoldiers, myTurn, chooseStart);
        else
            build<newLevelGuide::level2::BattleGuideView>("1-2-1", &newLevelGuide::level2::BattleGuideController::o(),
                                                          mySoldiers, myTurn, chooseStart);
    }

    // Announces the start of choosing but leaves the round alone: whose turn it is was settled by
    // putDuel, and the scripts have to look there.
    void startChoose() { CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose"); }

    std::shared_ptr<DisplayObject> guideClip() { return GuideManager::inst().getGuideAsset("battleGuideNew"); }
    // Current frame of the guide clip, or 0 when there is no clip or it is not a timeline.
    int frame() {
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(guideClip().get());
        return reel ? reel->currentFrame() : 0;
    }
    // Where the guide clip is and which frame it shows: "pointer 5", "card 3" or "hidden".
    std::string shown() {
        // The parent tells the two kinds of hint apart: a pointer hangs in the battle view itself,
        // a tap card on the layer above the whole CPU scene. Any other parent gives "elsewhere",
        // which matches no expectation and so shows up in the failure text.
        auto c = guideClip();
        if (!c || !c->parent()) return "hidden";
        if (c->parent() == view.get()) return "pointer " + std::to_string(frame());
        if (c->parent() == &QCpuRootNode::o().aboveLayer()) return "card " + std::to_string(frame());
        return "elsewhere " + std::to_string(frame());
    }
    // The voice-over now playing ("" when none), known by its sound.
    std::string voice() {
        const auto& handle = newLevelGuide::GuideController::current();
        // A handle may exist without a channel, or with one that has stopped; both count as
        // silence.
        if (!handle || !handle->soundChannel || !handle->soundChannel->playing()) return "";
        const auto& cur = CSoundManager::getInstance().curSound();
        // "?" means that something does sound but is not the guide's current voice-over, or is
        // none of the sounds loaded in SetUp. It differs from "" so that a check for silence fails
        // on it.
        if (cur.channel != handle->soundChannel) return "?";
        for (const auto& [name, s] : voices)
            if (s == cur.sound) return name;
        return "?";
    }
    // A tap where a player would tap: on a card of mine, on a part of the choose panel, anywhere on the screen.
    bool tapMyCard(int slot) {
        // An earlier tap may have moved the cards, so they are reset and one frame is run before
        // the button is looked up and hit.
        view->resetCardPosition();
        ui().frame();
        const bool tapped = ui().tap("myCardGpu_" + std::to_string(slot) + "/cardButton");
        advance(300);  // the big card has arrived, the lock is off
        return tapped;
    }
    // True means that the tap landed on the part, not that the part did anything: a refused
    // start-fight button returns true as well.
    bool tapPanel(const std::string& part) { return ui().tap("chooseNumPanel/" + part); }
    bool tapScreen() { return ui().tapAt(480, 320); }
    // Names of the logged events in the order they were sent, taken from the first argument of
    // each recorded call.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf("event")) out.push_back(args[0].get<std::string>());
        return out;
    }

    std::unique_ptr<test::PhoneDevice::Installed> device;
    std::unique_ptr<test::AneRecorder> umeng;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<BattleGpuView> gpu;
    // Held as the common base, so the screens of both levels and the plain guide view fit.
    std::shared_ptr<newLevelGuide::BattleGuideBaseView> view;
    // Not owned. Null when the screen has no script or the test has already disposed it, and
    // TearDown then leaves it alone.
    newLevelGuide::LevelGuideController* controller = nullptr;
    // Loaded voice-overs by name; voice() searches them backwards, from sound to name.
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> voices;
    // Grows for the whole test, so a test with several cases has to clear it before each one.
    std::vector<json> choices;
    std::vector<std::shared_ptr<test::RecordingModule>> standIns;
};

// The two suites add nothing to the fixture; they separate the rules common to the story screens
// from the step-by-step scripts of the first two levels.
class StoryGuideBase : public StoryScreenBase {};
class StoryLevel12 : public StoryScreenBase {};

// ---- the choice of the script ---------------------------------------------------------------------------------

TEST_F(StoryGuideBase, ScriptFollowsTypeAndLevel) {
    ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle"}));
    struct Case {
        int type;
        const char* level;
        const char* viewClass;  // null: the plain screen
        newLevelGuide::LevelGuideController* controller;
    };
    // The shared instances are compared by address below, so a second controller of the same class
    // would fail the test.
    auto* one = &newLevelGuide::level1::BattleGuideController::o();
    auto* two = &newLevelGuide::level2::BattleGuideController::o();
    const Case cases[] = {
        {1, "1-1-1", "newLevelGuide::level1::BattleGuideView", one},
        // The training branch takes every battle of type 7 and has no such level.
        {7, "1-1-1", nullptr, nullptr},
        {1, "1-2-1", "newLevelGuide::level2::BattleGuideView", two},
        // A replay: chosen by the level alone, the same controller again.
        {1, "1-2-1", "newLevelGuide::level2::BattleGuideView", two},
        {4, "1-2-1", "newLevelGuide::level2::BattleGuideView", two},
        {1, "2-1-1", nullptr, nullptr},
        {1, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.level);
        // Each case gets a freshly created battle clip, so no view of an earlier row is still tied
        // to it.
        auto cls = CClass::getClassDirect("battle.normal", "battle_normal.bundle");
        ASSERT_TRUE(cls);
        auto pair = newLevelGuide::chooseLevelGuide(c.type, c.level, cls->create());
        // Without a script there is no view, and the caller stays with the plain screen; the
        // controller is not looked at in these rows.
        if (!c.viewClass) {
            EXPECT_FALSE(pair.view);
            continue;
        }
        ASSERT_TRUE(pair.view);
        EXPECT_EQ(pair.view->className(), c.viewClass);
        EXPECT_EQ(pair.controller, c.controller);
    }
}

// ---- the story set-up -----------------------------------------------------------------------------------------

TEST_F(StoryGuideBase, SetUpTakesEntrustAbuseAndInspireAway) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(buildLevel(level));
        EXPECT_TRUE(view->hasGuide);
        EXPECT_FALSE(ui().visible("BattleGpuView/**/entrustButton"));
        EXPECT_FALSE(ui().visible("BattleGpuView/**/cancelEntrustButton"));
        // These two buttons must be gone from the panel, not merely hidden, so they are looked up
        // as children. The entrust buttons above are checked by visibility alone. The start-fight
        // button shows that the panel was not simply emptied.
        auto* panel = static_cast<DisplayObjectContainer*>(view->chooseNumPanel().get());
        EXPECT_FALSE(panel->getChildByName("abuseButton"));
        EXPECT_FALSE(panel->getChildByName("inspireButton"));
        EXPECT_TRUE(panel->getChildByName("startFightButton"));
        ASSERT_TRUE(view->bigCard() && view->bigCard()->skillTip());
        EXPECT_FALSE(view->bigCard()->skillTip()->visible());
        // Taking a card fills the big card, which is the moment at which the skill tip could come
        // back.
        ASSERT_TRUE(tapMyCard(0));
        EXPECT_FALSE(view->bigCard()->skillTip()->visible()) << "still hidden once a card is taken";
    }
}

// Every card of the duel lacks a partner of its group: the marks show only where the level keeps them.
TEST_F(StoryGuideBase, NoGroupMarksByLevel) {
    struct Case {
        const char* level;
        bool marks;
    };
    for (const Case c :
         {Case{"1-1-1", false}, Case{"1-2-1", false}, Case{"1-3-1", false}, Case{"1-4-1", true}, Case{"1-5-1", true}}) {
        SCOPED_TRACE(c.level);
        if (view) view->dispose();
        // The base view without a controller: the marks have to follow from the level string
        // alone, with no script taking part.
        ASSERT_NO_FATAL_FAILURE(build<newLevelGuide::BattleGuideBaseView>(c.level, nullptr));
        for (const auto* row : {&view->myCardViewList(), &view->oppoCardViewList()})
            for (const auto& card : *row) {
                // A mark counts as shown if it exists, hangs on a parent and is visible. Lacking
                // any of the three is as good as no mark, so a level may drop the tip or just hide
                // it.
                const auto& tip = card->noGroupTip();
                EXPECT_EQ(tip && tip->parent() && tip->visible(), c.marks);
            }
    }
}

TEST_F(StoryGuideBase, TheChooseTimerEntrustsAndHidesThePointer) {
    // My window closes 1 s after the screen is up.
    ASSERT_NO_FATAL_FAILURE(buildLevel(1, 10, true, wallNow() - 19000));
    startChoose();
    ASSERT_EQ(shown(), "pointer 1");
    EXPECT_FALSE(view->isEntrusting);
    // Of the 20000 ms window 19000 had passed at the start and build() used at least 50 more, so
    // no more than 950 are left; 1500 goes well past the end.
    advance(1500);
    EXPECT_TRUE(view->isEntrusting);
    EXPECT_EQ(shown(), "hidden");
    EXPECT_TRUE(ui().visible("BattleGpuView/**/cancelEntrustButton")) << "the player may take over again";
}

TEST_F(StoryGuideBase, ASecondVoiceOverStopsTheFirst) {
    struct Case {
        double start;
        double position;
    };
    // One case starts the sounds 400 into their length, the other at the beginning.
    for (const Case c : {Case{400, 400}, Case{0, 0}}) {
        SCOPED_TRACE(c.start);
        auto first = newLevelGuide::GuideController::playGuideSound(1, c.start);
        ASSERT_TRUE(first->soundChannel);
        EXPECT_EQ(voice(), "guide1");
        // Lets the first sound run on, so that a position taken over from it would be seen: the
        // second would then stand near 600 or 200 instead of 400 or 0, far outside the tolerance
        // of 40.
        advance(200);
        auto second = newLevelGuide::GuideController::playGuideSound(2, c.start);
        EXPECT_FALSE(first->soundChannel->playing());
        EXPECT_TRUE(first->hasStopped);
        ASSERT_TRUE(second->soundChannel);
        EXPECT_TRUE(second->soundChannel->playing());
        EXPECT_NEAR(second->soundChannel->position(), c.position, 40);
        EXPECT_EQ(newLevelGuide::GuideController::current(), second);
        EXPECT_EQ(voice(), "guide2");
        second->stop();
    }
    // Muted effects or a sound never loaded: a handle without a channel, and nothing goes wrong.
    CSoundManager::getInstance().setIsSoundMute(true);
    EXPECT_FALSE(newLevelGuide::GuideController::playGuideSound(3)->soundChannel);
    // Unmuted before the next check, so that the missing channel there comes from the missing
    // sound and not from the mute.
    CSoundManager::getInstance().setIsSoundMute(false);
    // Number 12 is the one SetUp leaves out.
    EXPECT_FALSE(newLevelGuide::GuideController::playGuideSound(12)->soundChannel);
}

// A tap card still waiting when the battle is left: the next tap on the shared clip reaches nobody.
TEST_F(StoryGuideBase, ATapCardLeftPendingNeverCallsIntoTheLeftBattle) {
    struct Case {
        int level;
        const char* what;
    };
    for (const Case c : {Case{1, "strength hint"}, Case{2, "turn start card"}}) {
        SCOPED_TRACE(c.what);
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(buildLevel(c.level));
        // Can become true in the level 1 case alone. For level 2 the proof lies in the clip's
        // parent and in the voice, since its card would go on to a pointer and guide6.
        bool calledBack = false;
        if (c.level == 1) view->showStrengthGuide([&] { calledBack = true; });
        else startChoose();
        ASSERT_EQ(shown(), c.level == 1 ? "card 4" : "card 11");
        // Kept because the clip is about to leave the stage and is clicked directly afterwards.
        auto clip = guideClip();
        // Left as the ready module leaves: the controller released, the screen disposed with the scene.
        controller->dispose();
        controller = nullptr;
        view->dispose();
        EXPECT_FALSE(clip->parent()) << "the card goes with the screen";
        // Replaces the voice-over of the pending card by one that is already stopped. If voice()
        // reports anything after the click, the script must have started it.
        newLevelGuide::GuideController::playGuideSound(1)->stop();
        // Sent straight to the clip: it is off the stage, so a tap through the screen could not
        // reach it.
        platform::display::MouseEvent click(platform::display::MouseEvent::CLICK, 480, 320, false);
        clip->dispatchEvent(click);
        advance(100);
        EXPECT_FALSE(calledBack);
        EXPECT_FALSE(clip->parent()) << "no pointer comes back on the disposed screen";
        EXPECT_EQ(voice(), "");
        // Bus events after leaving reach no script.
        startChoose();
        EXPECT_FALSE(clip->parent());
        // Cleared so that neither the next round of the loop nor TearDown disposes this view
        // again.
        view.reset();
    }
}

// ---- levels 1-1-1 and 1-2-1 -----------------------------------------------------------------------------------

TEST_F(StoryLevel12, TurnStartHintsOnlyOnMyTurn) {
    struct Case {
        int level;
        bool myTurn;
        const char* hint;
        const char* voiceOver;
        const char* afterTap;  // null: no tap card
        const char* voiceAfterTap;
    };
    const Case cases[] = {
        {1, true, "pointer 1", "guide1", nullptr, nullptr},
        {2, true, "card 11", "guide5", "pointer 14", "guide6"},
        {1, false, "hidden", "", nullptr, nullptr},
        {2, false, "hidden", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.myTurn ? " my turn" : " their turn"));
        if (view) view->dispose();
        // A voice-over of the case before would still be playing and would spoil the rows that
        // expect silence.
        if (auto handle = newLevelGuide::GuideController::current()) handle->stop();
        ASSERT_NO_FATAL_FAILURE(buildLevel(c.level, 10, c.myTurn));
        ASSERT_EQ(shown(), "hidden");
        startChoose();
        EXPECT_EQ(shown(), c.hint);
        EXPECT_EQ(voice(), c.voiceOver);
        if (!c.afterTap) continue;
        // Every turn start gives the card again, however often.
        startChoose();
        EXPECT_EQ(shown(), c.hint);
        ASSERT_TRUE(tapScreen());
        EXPECT_EQ(shown(), c.afterTap);
        EXPECT_EQ(voice(), c.voiceAfterTap);
        // The card was asked for twice but answered by one tap. If the second start had stacked
        // another listener or card, this tap would change the frame or the hint again.
        ASSERT_TRUE(tapScreen());
        EXPECT_EQ(shown(), c.afterTap) << "one tap answers one card";
    }
}

// The start-fight button does nothing until every remaining soldier is chosen; then the choice goes out and the
// clip is hidden.
TEST_F(StoryLevel12, StartFightRefusedUnlessAllRemainingAreChosen) {
    struct Case {
        int level;
        int remaining;
    };
    for (const Case c : {Case{1, 10}, Case{2, 10}, Case{1, 1}, Case{2, 3}}) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.remaining));
        if (view) view->dispose();
        // Requests and logged events pile up over the cases; the counts below are meant for one
        // battle.
        choices.clear();
        umeng->calls.clear();
        ASSERT_NO_FATAL_FAILURE(buildLevel(c.level, c.remaining));
        ASSERT_TRUE(tapMyCard(2));
        // Tries none and one too few: with 3 remaining that is 0 and 2. With 1 remaining both are
        // 0, and the same refusal is checked twice.
        for (int n : {0, c.remaining - 1}) {
            view->setChoosedSoliderNum(n);
            ASSERT_TRUE(tapPanel("startFightButton"));
            advance(100);
            EXPECT_TRUE(choices.empty()) << n << " of " << c.remaining;
            // A refused tap must also leave the panel open, so the player can go on choosing.
            EXPECT_EQ(view->panelState(), BattleView::Panel_State_ChooseSoldier);
        }
        view->setChoosedSoliderNum(c.remaining);
        // Level 1 puts a tap card in front the first time all are chosen, and it has to be tapped
        // away before the pointer to the button appears. Level 2 points at once and skips this
        // step.
        if (shown().rfind("card", 0) == 0) {
            ASSERT_TRUE(tapScreen());
        }
        EXPECT_EQ(shown(), c.level == 1 ? "pointer 7" : "pointer 2");
        ASSERT_TRUE(tapPanel("startFightButton"));
        advance(100);
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0]["soldierNum"], c.remaining);
        EXPECT_EQ(choices[0]["cardIndex"], 2);
        EXPECT_EQ(shown(), "hidden");
        const auto e = events();
        // Level 1 logs the fight once although the button was tapped three times, so the two
        // refused taps left no entry; level 2 logs nothing here.
        EXPECT_EQ(std::count(e.begin(), e.end(), "EVENT_BEGIN_1_FIGHT"), c.level == 1 ? 1 : 0);
    }
}

// 1-1-1 from the first card tap to the fight: the soldier hint once, the start-fight card once, then pointers.
TEST_F(StoryLevel12, LevelOneLeadsFromTheCardToTheFight) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(1, 10));
    startChoose();
    ASSERT_EQ(shown(), "pointer 1");
    ASSERT_TRUE(tapMyCard(1)) << "the pointer lets the tap through";
    EXPECT_EQ(shown(), "pointer 5");
    EXPECT_EQ(voice(), "guide2");
    struct Step {
        int count;
        const char* hint;
        const char* voiceOver;
    };
    // With 4 of 10 chosen the hint and voice stay as the card tap left them; the change comes when
    // the count reaches all 10.
    const Step steps[] = {
        {4, "pointer 5", "guide2"},
        {10, "card 3", "guide3"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.count);
        view->setChoosedSoliderNum(s.count);
        EXPECT_EQ(shown(), s.hint);
        EXPECT_EQ(voice(), s.voiceOver);
    }
    ASSERT_TRUE(tapScreen());
    EXPECT_EQ(shown(), "pointer 7");
    view->setChoosedSoliderNum(9);
    EXPECT_EQ(shown(), "pointer 5");
    view->setChoosedSoliderNum(10);
    EXPECT_EQ(shown(), "pointer 7") << "the second time no card, the pointer at once";
    // Closed and taken again: the pointer back on the cards, then straight to what is missing.
    ASSERT_TRUE(tapPanel("closeButton"));
    EXPECT_EQ(shown(), "pointer 1");
    ASSERT_TRUE(tapMyCard(3));
    // The expected pointer follows the count the panel shows after the new card is taken: complete
    // leads to the fight, anything less back to the soldiers.
    EXPECT_EQ(shown(), view->choosedSoliderNum() == 10 ? "pointer 7" : "pointer 5");
    // The whole list is compared, so a repeated or missing entry fails as much as a wrong order.
    // The tap card and the pointer to the fight add none.
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_BEGIN_1_CARD", "EVENT_BEGIN_1_SOLDIER",
                                                  "EVENT_BEGIN_1_SOLDIER", "EVENT_BEGIN_1_CARD"}));
}

TEST_F(StoryLevel12, LevelOneWithNoSoldiersLeftGoesStraightToTheFight) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(1, 0));
    startChoose();
    ASSERT_TRUE(tapMyCard(1));
    // 0 chosen of 0 remaining already counts as complete, so taking the card skips both the
    // soldier hint and the tap card. A script that waited for the count to change would leave the
    // player stuck here.
    EXPECT_EQ(shown(), "pointer 7");
    ASSERT_TRUE(tapPanel("startFightButton"));
    advance(100);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]["soldierNum"], 0);
}

TEST_F(StoryLevel12, LevelOneStrengthHintLogsAndCallsBackOnItsTap) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(1));
    int calls = 0;
    view->showStrengthGuide([&] { ++calls; });
    EXPECT_EQ(shown(), "card 4");
    EXPECT_EQ(voice(), "guide4");
    EXPECT_EQ(events(), std::vector<std::string>{"EVENT_BEGIN_1_ZHANDOULI"});
    // Long enough to show that no timer closes the card in the player's place.
    advance(5000);
    EXPECT_EQ(calls, 0) << "it waits for the tap";
    ASSERT_TRUE(tapScreen());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown(), "hidden");
    // The callback is used up by the first tap; a second tap finds no card and must not run it
    // again.
    ASSERT_TRUE(tapScreen());
    EXPECT_EQ(calls, 1);
}

TEST_F(StoryLevel12, LevelTwoPointsAndCountsSlowly) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(2, 10));
    // Both sides need the slow guide panel, not just mine, since life can fall on either.
    EXPECT_TRUE(dynamic_cast<beforeguide::GuidePlayerPanel*>(view->myPlayerPanel()));
    EXPECT_TRUE(dynamic_cast<beforeguide::GuidePlayerPanel*>(view->oppoPlayerPanel()));
    ASSERT_TRUE(tapMyCard(0));
    EXPECT_EQ(shown(), "pointer 15");
    // Goes up to 10 twice with a drop to 3 between. Unlike level 1 there is no tap card on the
    // first time, and the pointer turns back as soon as a soldier is missing.
    for (const auto& [count, hint] : std::vector<std::pair<int, const char*>>{
             {6, "pointer 15"}, {10, "pointer 2"}, {3, "pointer 15"}, {10, "pointer 2"}}) {
        view->setChoosedSoliderNum(count);
        EXPECT_EQ(shown(), hint) << count;
    }
    ASSERT_TRUE(tapPanel("closeButton"));
    EXPECT_EQ(shown(), "pointer 14");
    int calls = 0;
    view->showPowerGuide([&] { ++calls; });
    EXPECT_EQ(shown(), "card 13");
    EXPECT_EQ(voice(), "guide7");
    ASSERT_TRUE(tapScreen());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown(), "hidden");
    EXPECT_TRUE(events().empty()) << "1-2-1 reports nothing";
}

TEST_F(StoryLevel12, ScriptsIgnoreTheOpponentsTurnAndStopWithDispose) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(buildLevel(level, 10, false));
        // On my turn a full count would bring a hint on both levels, so "hidden" shows that the
        // script checks the turn here and not just at the turn start.
        view->setChoosedSoliderNum(10);
        EXPECT_EQ(shown(), "hidden") << "not my turn";
        controller->dispose();
        // The round becomes mine after the controller is disposed. Otherwise the last check would
        // pass merely because it is the opponent's turn, and would say nothing about dispose.
        duel()->setRoundData(
            {{"roundNum", 1}, {"state", 1}, {"myPlayerName", "player1"}, {"firstPlayerName", "player1"}});
        ASSERT_TRUE(duel()->getCurrentRound()->isMyTurn());
        startChoose();
        view->setChoosedSoliderNum(4);
        EXPECT_EQ(shown(), "hidden") << "a disposed controller hears nothing";
        // Already disposed above; nulled so that TearDown does not do it again.
        controller = nullptr;
    }
}

// ---- reference pictures --------------------------------------------------------------------------------------

// 1-1-1 with every soldier chosen: the start-fight card over the battle screen.
TEST_F(StoryLevel12, TheStartFightCardMatchesItsReference) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(1, 10));
    startChoose();
    ASSERT_TRUE(tapMyCard(1));
    view->setChoosedSoliderNum(10);
    ASSERT_EQ(shown(), "card 3");
    // A fixed stretch of virtual time, so the picture is taken at the same point of the animation
    // in each run.
    advance(100);
    ASSERT_NO_FATAL_FAILURE(test::expectScreenLikeReference(ui(), "story_tap_card.png"));
}

// 1-2-1: my life falling from 100 to 64 on the slow panel, half-way through its 72 frames, its change clip slowed.
TEST_F(StoryLevel12, TheSlowPanelMidScrollMatchesItsReference) {
    ASSERT_NO_FATAL_FAILURE(buildLevel(2, 10));
    auto* panel = view->myPlayerPanel();
    ASSERT_TRUE(panel);
    panel->showLifeAnimation(64, -1);
    // Counted in frames because the panel scrolls by frames: 36 of 72 is the middle.
    for (int i = 0; i < 36; ++i) ui().frame();
    // Guards the picture: with no change clip on screen the comparison would fail for a reason
    // that is hard to see.
    ASSERT_GT(beforeguide::GuidePlayerPanel::slowClipCount(), 0) << "the change clip still plays";
    ASSERT_NO_FATAL_FAILURE(test::expectScreenLikeReference(ui(), "story_slow_panel.png"));
    // The count of slow clips is static and shared by all panels, so the clip is played out before
    // the screen is torn down. The limit of 400 frames keeps a clip that never ends from hanging
    // the test.
    for (int i = 0; i < 400 && beforeguide::GuidePlayerPanel::slowClipCount() > 0; ++i) ui().frame();
}

}  // namespace
