/*
 * Drives the opening and closing battle gates on a headless screen, turning the loop in small
 * steps and comparing the clip's frame, the bus events and the close callback at chosen moments.
 * Small path helpers find named parts inside a gate's clip so that texts, visibility and frames
 * can be read. The fixtures put a recorder in place of the ready module, so a test sees when it is
 * entered without running it. A gate reads the held duel, so tests that need one hold it before
 * making the gate and filling it with refreshData. The last test renders the won gate and compares
 * it with a stored picture and with fixed colour counts.
 */
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/battle/gpu/SBattleGateView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::gpu::BundleClip;
using platform::gpu::GpuTextField;

namespace {

// Walks a dotted path one child name at a time: "myPanel.nameText" splits at index 7, looks up
// "myPanel", then "nameText" from index 8. A null parent, a missing child or a step through
// something that is no container ends the walk with null, so callers may test for absence without
// guarding the earlier steps.
std::shared_ptr<DisplayObject> part(DisplayObject* parent, const std::string& path) {
    std::shared_ptr<DisplayObject> at;
    DisplayObject* cur = parent;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto* c = dynamic_cast<DisplayObjectContainer*>(cur);
        // The new child is fetched before the old pointer in `at` is let go, so the container
        // being asked stays held during the lookup.
        at = c ? c->getChildByName(name) : nullptr;
        cur = at.get();
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

std::string textAt(DisplayObject* parent, const std::string& path) {
    auto t = std::dynamic_pointer_cast<GpuTextField>(part(parent, path));
    return t ? t->text() : "<none>";
}

// The clip counts frames from 1 and the gates' frame constants count from 0, hence the minus one.
// A missing clip gives -1, which no wait for a frame of 0 or more can mistake for progress.
int artFrame(const std::shared_ptr<BundleClip>& clip) { return clip ? clip->currentFrame() - 1 : -1; }

// Common ground of both gates: a scene of its own above the base scene, the four layer and command
// events recorded in the order they arrive, and a counter fed by the gate's close callback.
class GateTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // asked for here before going on with a half-built screen.
        if (HasFatalFailure()) return;
        ready = record("CModuleBattleReady");
        // The art must be in before a gate is added, because the gate makes its clip on reaching
        // the stage; without the bundle it has none.
        ASSERT_NO_FATAL_FAILURE(loadGpu({"battle_gate", "battle_normal"}));
        for (const char* e : {CEventConsts::KBattleShowCpuLayer, CEventConsts::KBattleNetCommandComplete,
                              CEventConsts::KBattleHideCpuLayer, CEventConsts::KBattleHideGpuLayer}) {
            // The event name is captured by value, since the loop variable is gone by the time the
            // listener runs.
            auto l = platform::listener([this, e] { order.push_back(e); });
            CEventBus::sharedBus().addEventListener(e, l);
            // The handle is kept because removal needs the same listener that was added.
            keep.emplace_back(e, l);
        }
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene, nullptr, false);
        advance(10);
    }
    void TearDown() override {
        // The bus is shared beyond this test while the listeners point into this fixture, so they
        // come off before anything else is released.
        for (const auto& [e, l] : keep) CEventBus::sharedBus().removeEventListener(e, l);
        keep.clear();
        gate.reset();
        endGate.reset();
        scene.reset();
        EntryTest::TearDown();
    }

    void openGate() {
        // The callback only counts, so a test can tell a gate that closed once from one that
        // closed twice. Cases that run in a loop and look at the count set it back to 0 first.
        gate = std::make_shared<SBattleGateView>([this] { ++closed; });
        scene->gpuScene->aboveLayer().addChild(gate);
        // No loop turn lies between adding and checking, so the clip has to be made during
        // addChild itself. A failure here leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(gate->contentReel()) << "the opening clip is made when the gate reaches the stage";
    }

    // Turns the loop a millisecond at a time until the condition holds (or 5 s have passed).
    bool until(const std::function<bool()>& done, int limitMs = 5000) {
        // The condition is asked before each turn, so one that already holds costs no time, and
        // the loop stops within a millisecond of the change. That precision is what the delay
        // checks rest on.
        for (int i = 0; i < limitMs && !done(); ++i) advance(1);
        // Asked once more so that a condition met on the very last turn still counts. A condition
        // with side effects therefore runs again after it has succeeded.
        return done();
    }

    // Hides the base fixture's static ready() inside these tests: here the name means the
    // recorder, whose `enters` list grows by one each time the module is entered.
    std::shared_ptr<RecordingModule> ready;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<SBattleGateView> gate;
    std::shared_ptr<SBattleGateEndView> endGate;
    int closed = 0;
    // Event names in order of arrival; comparing the whole list checks order, count and the
    // absence of other recorded events at once.
    std::vector<std::string> order;
    std::vector<std::pair<std::string, platform::Listener>> keep;
};

// Pins the art to the code: the last frame the gate acts on must be the clip's last, and each part
// the gate fills must exist under its name. The parts use EXPECT, so one run reports all the
// missing ones.
TEST_F(GateTest, OpeningClipHasTheFramesTheGateActsOn) {
    ASSERT_NO_FATAL_FAILURE(openGate());
    EXPECT_EQ(gate->contentReel()->totalFrames(), SBattleGateView::END_FRAME + 1);
    for (const char* p :
         {"myPanel", "oppoPanel", "tipSprite.gateTipText", "loading.loading", "myPanel.nameText", "myPanel.titleText",
          "myPanel.scoreText", "myPanel.headpic_position", "myPanel.vipMC", "myPanel.ladderBadge", "myPanel.scoreTip",
          "myPanel.levelTip", "myPanel.img_male", "myPanel.img_female", "myPanel.bar_male", "myPanel.bar_female"})
        EXPECT_TRUE(part(gate->contentReel().get(), p)) << p;
}

// Follows one gate through its normal life: play to the hold, enter the ready module after the
// delay, wait for close, then play out and remove itself.
TEST_F(GateTest, HoldsAtFrame28EntersReadyThirtyMillisecondsLaterAndClosesThroughFifty) {
    holdDuel(entryDuel());
    ASSERT_NO_FATAL_FAILURE(openGate());
    gate->refreshData();
    ASSERT_TRUE(until([&] { return gate->stopped(); }));
    EXPECT_EQ(artFrame(gate->contentReel()), SBattleGateView::HOLD_FRAME);
    EXPECT_TRUE(ready->enters.empty());
    // With a delay of 30 ms the two checks fall 28 and 31 ms after the stop was seen, one on each
    // side of the limit and with room for the turn in which the stop was noticed.
    advance(SBattleGateView::ENTER_DELAY_MS - 2);
    EXPECT_TRUE(ready->enters.empty()) << "not before 30 ms";
    advance(3);
    EXPECT_EQ(ready->enters.size(), 1u);
    // A long wait shows that the hold has no timeout of its own and that the ready module is not
    // entered a second time.
    advance(3000);
    EXPECT_EQ(artFrame(gate->contentReel()), SBattleGateView::HOLD_FRAME) << "the gate holds until it is closed";
    EXPECT_EQ(ready->enters.size(), 1u);
    EXPECT_TRUE(order.empty());

    // Watches the gate without owning it. Once the fixture's own pointer is dropped below, the
    // weak one expires only if no timer, callback or parent still holds the gate.
    std::weak_ptr<SBattleGateView> weak = gate;
    gate->close();
    ASSERT_TRUE(until([&] { return closed > 0; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(order,
              (std::vector<std::string>{CEventConsts::KBattleShowCpuLayer, CEventConsts::KBattleNetCommandComplete}));
    EXPECT_EQ(gate->parent(), nullptr) << "the gate takes itself away";
    gate.reset();
    EXPECT_TRUE(weak.expired());
    // Time goes on after the gate is gone, to catch a late second callback or event.
    advance(1000);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(order.size(), 2u);
}

// A close during the opening frames takes away the stop: the clip runs past the hold frame to its
// end, and the delayed entry into the ready module is never started.
TEST_F(GateTest, ClosedBeforeItsHoldPlaysThroughWithoutEnteringReady) {
    holdDuel(entryDuel());
    ASSERT_NO_FATAL_FAILURE(openGate());
    ASSERT_TRUE(until([&] { return artFrame(gate->contentReel()) >= 10; }));
    gate->close();
    EXPECT_TRUE(gate->closing());
    int highest = 0;
    ASSERT_TRUE(until([&] {
        // Sampled inside the condition and before `closed` is looked at, so the frame of the
        // closing turn is included. With steps of one millisecond the highest value seen is the
        // frame the clip really reached.
        highest = std::max(highest, artFrame(gate->contentReel()));
        return closed > 0;
    }));
    EXPECT_FALSE(gate->stopped());
    EXPECT_EQ(highest, SBattleGateView::END_FRAME);
    // Far longer than the entry delay, so an entry still pending would show up here.
    advance(500);
    EXPECT_TRUE(ready->enters.empty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(order,
              (std::vector<std::string>{CEventConsts::KBattleShowCpuLayer, CEventConsts::KBattleNetCommandComplete}));
}

// Covers the short gap between the stop and the entry: closing halfway, at 15 of the 30 ms, must
// drop the entry that is already scheduled.
TEST_F(GateTest, ClosedInTheWaitAfterItsHoldEntersNoReadyModule) {
    holdDuel(entryDuel());
    ASSERT_NO_FATAL_FAILURE(openGate());
    ASSERT_TRUE(until([&] { return gate->stopped(); }));
    // Half the delay is late enough for the wait to have begun and early enough for it not to have
    // ended.
    advance(SBattleGateView::ENTER_DELAY_MS / 2);
    gate->close();
    ASSERT_TRUE(until([&] { return closed > 0; }));
    advance(500);
    EXPECT_TRUE(ready->enters.empty()) << "the battle was left before the ready module was entered";
    EXPECT_EQ(closed, 1);
}

// The mark is a child added to the clip, so it is checked both through the gate's own answer and
// by name in the clip. refreshData is not called here: the gate takes the flag from the held duel
// by itself.
TEST_F(GateTest, CrossServerMarkShowsWhileHoldingAndGoesAtTheClose) {
    struct Case {
        json flag;
        bool kuafu;
    };
    // The server's flag may come as a number.
    const Case cases[] = {{true, true}, {false, false}, {1, true}, {0, false}};
    for (const auto& [flag, kuafu] : cases) {
        SCOPED_TRACE(flag.dump());
        json duel = entryDuel();
        duel["kuafu"] = flag;
        holdDuel(duel);
        closed = 0;
        ASSERT_NO_FATAL_FAILURE(openGate());
        ASSERT_TRUE(until([&] { return gate->stopped(); }));
        EXPECT_EQ(gate->kuafuShown(), kuafu);
        EXPECT_EQ(static_cast<bool>(part(gate->contentReel().get(), "spr_kuafu")), kuafu);
        gate->close();
        // There is no loop turn between close and these checks, so the removal must happen inside
        // close and not on a later frame.
        EXPECT_FALSE(gate->kuafuShown()) << "removed at once";
        EXPECT_FALSE(part(gate->contentReel().get(), "spr_kuafu"));
        ASSERT_TRUE(until([&] { return closed > 0; }));
        // Drops the held duel so that the next case starts without this one's flag.
        CEngine::exitDataModule(CDataModuleDuel::NAME);
    }
}

// The opening gate with its art bundle not loaded.
class GateWithoutArtTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ready = record("CModuleBattleReady");
        // A precondition of the whole fixture: with the bundle present the gate would have its
        // clip, and the test would pass through the ordinary path instead.
        ASSERT_FALSE(GpuBundleManager::o().getBundle(SBattleGateView::BUNDLE));
        complete = platform::listener([this] { ++completed; });
        CEventBus::sharedBus().addEventListener(CEventConsts::KBattleNetCommandComplete, complete);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene, nullptr, false);
        advance(10);
    }
    void TearDown() override {
        CEventBus::sharedBus().removeEventListener(CEventConsts::KBattleNetCommandComplete, complete);
        scene.reset();
        EntryTest::TearDown();
    }
    std::shared_ptr<RecordingModule> ready;
    std::shared_ptr<QCpuGpuScene> scene;
    platform::Listener complete;
    // Counts completed duel-start commands; it is set back at the start of each pass, as the
    // fixture lives through both.
    int completed = 0;
};

// Without a clip there are no frames to act on, yet the gate must still enter the ready module,
// wait for close, complete the command and leave the stage. Otherwise missing art would keep the
// battle from going on.
TEST_F(GateWithoutArtTest, StillEntersReadyAndGoesWhenClosed) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed before its hold" : "closed while holding");
        // The recorder keeps its list across passes, so the entry from the first pass would be
        // counted in the second.
        ready->enters.clear();
        completed = 0;
        // Declared before the gate, whose callback refers to it, so that the counter outlives the
        // gate within the pass.
        int closed = 0;
        holdDuel(entryDuel());
        auto gate = std::make_shared<SBattleGateView>([&closed] { ++closed; });
        scene->gpuScene->aboveLayer().addChild(gate);
        EXPECT_FALSE(gate->contentReel());
        gate->refreshData();
        // Closed before any loop turn has run, the earliest moment possible; the ready module must
        // then stay unentered.
        if (closeFirst) gate->close();
        advance(200);
        EXPECT_EQ(ready->enters.size(), closeFirst ? 0u : 1u);
        if (!closeFirst) {
            EXPECT_EQ(closed, 0) << "it holds until it is closed";
            gate->close();
            advance(200);
        }
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(completed, 1) << "the duel-start command is completed";
        EXPECT_EQ(gate->parent(), nullptr);
        CEngine::exitDataModule(CDataModuleDuel::NAME);
    }
}

// Type 3 labels the figure as a score and shows 1520; types 1 and 2 label it as a level and show
// 7. The rest of the panel must look the same whichever type is set.
TEST_F(GateTest, PanelsShowTheSidesByBattleType) {
    struct Case {
        int battleType;
        bool scoreTip, levelTip;
        const char* myScore;
    };
    const Case cases[] = {{3, true, false, "1520"}, {2, false, true, "7"}, {1, false, true, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.battleType);
        BattleParams::setParams({{"battleType", c.battleType}});
        json duel = entryDuel();
        // With the type taken out of the record, the battle parameters set above are the one place
        // it can come from.
        duel.erase("battleType");
        holdDuel(duel);
        ASSERT_NO_FATAL_FAILURE(openGate());
        // No loop turn follows within the case, so all the values below must be in place when
        // refreshData returns.
        gate->refreshData();
        auto* reel = gate->contentReel().get();
        EXPECT_EQ(textAt(reel, "myPanel.nameText"), "Mia");
        EXPECT_EQ(textAt(reel, "oppoPanel.nameText"), "Bot");
        EXPECT_EQ(textAt(reel, "myPanel.titleText"), CToolLanguage::o().getLanguageString("TITLE_2"));
        EXPECT_EQ(textAt(reel, "oppoPanel.titleText"), CToolLanguage::o().getLanguageString("TITLE_0"))
            << "no title reads title 0";
        // Guards the comparison above: if the lookup merely handed back the key, both sides would
        // be equal without any title being shown.
        EXPECT_NE(CToolLanguage::o().getLanguageString("TITLE_0"), "TITLE_0");
        EXPECT_EQ(part(reel, "myPanel.scoreTip")->visible(), c.scoreTip);
        EXPECT_EQ(part(reel, "myPanel.levelTip")->visible(), c.levelTip);
        EXPECT_EQ(textAt(reel, "myPanel.scoreText"), c.myScore);
        EXPECT_EQ(textAt(reel, "oppoPanel.scoreText"), c.battleType == 3 ? "" : "3")
            << "a ladder side without a score keeps the field's text";
        // Gender 1 is the female figure; any other the male one.
        EXPECT_TRUE(part(reel, "myPanel.img_female")->visible());
        EXPECT_TRUE(part(reel, "myPanel.bar_female")->visible());
        EXPECT_FALSE(part(reel, "myPanel.img_male")->visible());
        EXPECT_FALSE(part(reel, "myPanel.bar_male")->visible());
        EXPECT_TRUE(part(reel, "oppoPanel.img_male")->visible());
        EXPECT_FALSE(part(reel, "oppoPanel.img_female")->visible());
        // VIP 2 shows its art frame 1; no VIP hides the clip.
        auto vip = std::dynamic_pointer_cast<BundleClip>(part(reel, "myPanel.vipMC"));
        ASSERT_TRUE(vip);
        EXPECT_TRUE(vip->visible());
        EXPECT_EQ(artFrame(vip), 1);
        EXPECT_FALSE(part(reel, "oppoPanel.vipMC")->visible());
        auto badge = std::dynamic_pointer_cast<BundleClip>(part(reel, "myPanel.ladderBadge"));
        ASSERT_TRUE(badge);
        EXPECT_TRUE(badge->visible());
        // getBadgeFrame counts from 1 like the clip, while artFrame counts from 0.
        EXPECT_EQ(artFrame(badge), LadderBadgeSprite::getBadgeFrame(32) - 1);
        EXPECT_FALSE(part(reel, "oppoPanel.ladderBadge")->visible());
        ASSERT_TRUE(part(reel, "myPanel.headpic_position"));
        // This gate is never closed, so it does not take itself off the stage. It is disposed and
        // removed by hand, or it would remain under the next case's gate.
        gate->dispose();
        scene->gpuScene->aboveLayer().removeChildren();
        CEngine::exitDataModule(CDataModuleDuel::NAME);
    }
}

// Level 3 is the highest with a frame of its own, art frame 2. Level 5 still shows the clip but
// leaves it on whatever frame it had.
TEST_F(GateTest, VipLevelsAboveThreeKeepTheClipsFrame) {
    json duel = entryDuel();
    duel["player1"]["viplevel"] = 5;
    duel["player2"]["viplevel"] = 3;
    holdDuel(duel);
    ASSERT_NO_FATAL_FAILURE(openGate());
    auto vip = std::dynamic_pointer_cast<BundleClip>(part(gate->contentReel().get(), "myPanel.vipMC"));
    ASSERT_TRUE(vip);
    // Read after the gate is made and before it is filled, with no turn in between, so playback
    // cannot account for a difference.
    const int before = vip->currentFrame();
    gate->refreshData();
    EXPECT_TRUE(vip->visible());
    EXPECT_EQ(vip->currentFrame(), before);
    auto oppoVip = std::dynamic_pointer_cast<BundleClip>(part(gate->contentReel().get(), "oppoPanel.vipMC"));
    ASSERT_TRUE(oppoVip);
    EXPECT_EQ(artFrame(oppoVip), 2);
}

// With a count of 5 the expected rows fit 1 + floor(5 * random): 0.0 gives 1, 0.5 gives 1 + 2 = 3
// and 0.99 gives 1 + 4 = 5, so the top row is reached and never passed. A dropped count row, "0"
// and a text that is no number all give tip 1.
TEST_F(GateTest, TipIsARandomRowOfTheCountAndTipOneWithoutACount) {
    struct Case {
        json count;
        double random;
        const char* tip;
    };
    const Case cases[] = {{"5", 0.0, "GATE_TIPS_1"},      {"5", 0.99, "GATE_TIPS_5"}, {"5", 0.5, "GATE_TIPS_3"},
                          {nullptr, 0.99, "GATE_TIPS_1"}, {"0", 0.7, "GATE_TIPS_1"},  {"many", 0.7, "GATE_TIPS_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.dump() + " " + std::to_string(c.random));
        ASSERT_NO_FATAL_FAILURE(language({{"GATE_TIPS_NUM", c.count}}));
        // With a single value in the list each draw returns it, however many draws came before.
        randoms = {c.random};
        holdDuel(entryDuel());
        ASSERT_NO_FATAL_FAILURE(openGate());
        gate->refreshData();
        EXPECT_EQ(textAt(gate->contentReel().get(), "tipSprite.gateTipText"),
                  CToolLanguage::o().getLanguageString(c.tip));
        EXPECT_NE(CToolLanguage::o().getLanguageString(c.tip), c.tip) << "the tip texts are shipped";
        gate->dispose();
        scene->gpuScene->aboveLayer().removeChildren();
        CEngine::exitDataModule(CDataModuleDuel::NAME);
    }
}

// No duel is held here, so filling has nothing to read and must leave the texts as they were.
// Hold, entry and close do not depend on the filling.
TEST_F(GateTest, FillingWithoutADuelStopsSilentlyAndTheGateStillWorks) {
    ASSERT_NO_FATAL_FAILURE(openGate());
    const std::string before = textAt(gate->contentReel().get(), "myPanel.nameText");
    gate->refreshData();
    EXPECT_EQ(textAt(gate->contentReel().get(), "myPanel.nameText"), before);
    ASSERT_TRUE(until([&] { return gate->stopped(); }));
    advance(40);
    EXPECT_EQ(ready->enters.size(), 1u);
    gate->close();
    ASSERT_TRUE(until([&] { return closed > 0; }));
}

// Fixes the order of filling: my panel, then the opponent's, then the tip. Without an opponent the
// first is done and the other two keep the texts they had.
TEST_F(GateTest, FillingStopsAtAMissingOpponentWithMyPanelFilled) {
    json duel = entryDuel();
    duel.erase("player2");
    holdDuel(duel);
    ASSERT_NO_FATAL_FAILURE(openGate());
    const std::string oppoBefore = textAt(gate->contentReel().get(), "oppoPanel.nameText");
    const std::string tipBefore = textAt(gate->contentReel().get(), "tipSprite.gateTipText");
    gate->refreshData();
    EXPECT_EQ(textAt(gate->contentReel().get(), "myPanel.nameText"), "Mia");
    EXPECT_EQ(textAt(gate->contentReel().get(), "oppoPanel.nameText"), oppoBefore);
    EXPECT_EQ(textAt(gate->contentReel().get(), "tipSprite.gateTipText"), tipBefore) << "the filling ends there";
    ASSERT_TRUE(until([&] { return gate->stopped(); }));
    gate->close();
    ASSERT_TRUE(until([&] { return closed > 0; }));
}

// --- the closing gate ---

class EndGateTest : public GateTest {
protected:
    // Holds the duel before the gate is made and then hands over the outcome as the end of a
    // battle would. The clip is checked only after refreshData, since the outcome decides between
    // the win and the fail clip.
    void showEnd(const json& duel, bool win, const json& reward) {
        holdDuel(duel);
        endGate = std::make_shared<SBattleGateEndView>([this] { ++closed; });
        scene->gpuScene->aboveLayer().addChild(endGate);
        endGate->refreshData({{"win", win}, {"reward", reward}, {"battleParam", json::object()}});
        ASSERT_TRUE(endGate->contentReel());
    }
    // Plays the clip to that art frame, a millisecond at a time.
    void playTo(int frame) {
        ASSERT_TRUE(until([&] { return artFrame(endGate->contentReel()) >= frame; }));
    }
    // Looked up below the gate itself and not below its clip; the stamp is found the same way.
    std::shared_ptr<DisplayObject> lifeTip() { return part(endGate.get(), SBattleGateEndView::LIFE_TIP_CLIP); }
};

// Walks the won gate along its timeline, checking the frame before each action as well as the
// frame itself, so that an action coming too early fails too.
TEST_F(EndGateTest, WinShowsTheWinClipGreysTheOpponentAndStampsAtSixtyFive) {
    showEnd(entryDuel(), true, {{"passed", false}});
    EXPECT_EQ(endGate->contentReel()->symbol(), SBattleGateEndView::WIN_CLIP);
    // A clip that ended before the stamp frame would never show the stamp.
    EXPECT_GT(endGate->contentReel()->totalFrames(), SBattleGateEndView::STAMP_FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{CEventConsts::KBattleHideCpuLayer}));
    auto* reel = endGate->contentReel().get();
    EXPECT_TRUE(part(reel, "myPanel")->filters().empty());
    // The loser's panel is greyed by a filter, so an empty filter list means the panel keeps its
    // colours.
    EXPECT_FALSE(part(reel, "oppoPanel")->filters().empty());
    auto myLife = std::dynamic_pointer_cast<GpuTextField>(part(reel, "myBigLife.numText"));
    ASSERT_TRUE(myLife);
    EXPECT_EQ(myLife->text(), "30");
    EXPECT_EQ(myLife->fontName(), SBattleGateEndView::FONT);
    EXPECT_EQ(myLife->fontSize(), 120);
    EXPECT_EQ(static_cast<uint32_t>(myLife->color()), 0xffffffu);
    EXPECT_EQ(textAt(reel, "oppoBigLife.numText"), "12");

    playTo(SBattleGateEndView::HIDE_GPU_FRAME - 1);
    EXPECT_EQ(order.size(), 1u);
    playTo(SBattleGateEndView::HIDE_GPU_FRAME);
    EXPECT_EQ(order.back(), CEventConsts::KBattleHideGpuLayer);
    playTo(SBattleGateEndView::STAMP_FRAME - 1);
    EXPECT_FALSE(part(endGate.get(), "stamp"));
    playTo(SBattleGateEndView::STAMP_FRAME);
    auto stamp = std::dynamic_pointer_cast<platform::gpu::Image>(part(endGate.get(), "stamp"));
    ASSERT_TRUE(stamp);
    EXPECT_DOUBLE_EQ(stamp->x(), 376.6);
    EXPECT_DOUBLE_EQ(stamp->y(), 581.9);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(until([&] { return closed > 0; }, 10000));
    EXPECT_EQ(closed, 1);
    // An explicit close after the clip has run out must not call back again.
    endGate->close();
    advance(1000);
    EXPECT_EQ(closed, 1) << "onClosed runs once";
    EXPECT_TRUE(endGate->parent()) << "the closing gate stays until the result replaces the scene";
}

// The life tip explains a result the lives alone do not: an escape, or equal lives decided by who
// moved first. It stands at x 82.45 for my side and at 721.95 for the opponent's. In these rows a
// stamp needs both a win and a reward that says whether the level was passed.
TEST_F(EndGateTest, LifeTipAndStampByOutcome) {
    struct Case {
        const char* what;
        bool win, myEscape, oppoEscape;
        int myLife, oppoLife;
        const char* firstPlayer;
        json reward;
        const char* clip;
        const char* tip;  // "escapeTip", "firstTip" or none
        double x;
        const char* stamp;  // the image at frame 65, or none
    };
    // The first row has equal lives as well as an escape, which shows that the escape tip comes
    // before the first-move tip.
    const Case cases[] = {
        {"lost by my escape",
         false,
         true,
         false,
         20,
         20,
         "player1",
         {{"passed", true}},
         "mc_gatefail",
         "escapeTip",
         82.45,
         nullptr},
        {"the opponent escaped",
         true,
         false,
         true,
         5,
         9,
         "player1",
         {{"passed", true}},
         "mc_gatewin",
         "escapeTip",
         721.95,
         "img_passed"},
        {"a tie, the opponent moved first", false, false, false, 8, 8, "player2", nullptr, "mc_gatefail", "firstTip",
         721.95, nullptr},
        {"a tie, I moved first", true, false, false, 8, 8, "player1", json::object(), "mc_gatewin", "firstTip", 82.45,
         nullptr},
        {"a plain win",
         true,
         false,
         false,
         9,
         0,
         "player2",
         {{"passed", false}},
         "mc_gatewin",
         nullptr,
         0,
         "img_notpassed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json duel = entryDuel();
        duel["player1"]["escape"] = c.myEscape;
        duel["player2"]["escape"] = c.oppoEscape;
        duel["player1"]["life"] = c.myLife;
        duel["player2"]["life"] = c.oppoLife;
        duel["firstPlayer"] = c.firstPlayer;
        closed = 0;
        showEnd(duel, c.win, c.reward);
        EXPECT_EQ(endGate->contentReel()->symbol(), c.clip);
        EXPECT_FALSE(part(endGate->contentReel().get(), c.win ? "oppoPanel" : "myPanel")->filters().empty());
        playTo(SBattleGateEndView::LIFE_TIP_FRAME - 1);
        EXPECT_FALSE(lifeTip());
        playTo(SBattleGateEndView::LIFE_TIP_FRAME);
        auto tip = lifeTip();
        ASSERT_TRUE(tip);
        // The tip clip is made in each case and merely hidden when there is nothing to explain, so
        // its presence and its y are checked for the plain win too.
        EXPECT_EQ(tip->visible(), c.tip != nullptr);
        EXPECT_DOUBLE_EQ(tip->y(), 363.9);
        if (c.tip) {
            EXPECT_DOUBLE_EQ(tip->x(), c.x);
            const std::string other = std::string(c.tip) == "escapeTip" ? "firstTip" : "escapeTip";
            EXPECT_TRUE(part(tip.get(), std::string("lifeTipSpr.") + c.tip)->visible());
            EXPECT_FALSE(part(tip.get(), "lifeTipSpr." + other)->visible());
        }
        playTo(SBattleGateEndView::STAMP_FRAME);
        auto stamp = std::dynamic_pointer_cast<platform::gpu::Image>(part(endGate.get(), "stamp"));
        EXPECT_EQ(static_cast<bool>(stamp), c.stamp != nullptr);
        ASSERT_TRUE(until([&] { return closed > 0; }, 10000));
        // The closing gate stays on the stage after its callback, so each case has to clear it
        // away itself.
        endGate->dispose();
        scene->gpuScene->aboveLayer().removeChildren();
        CEngine::exitDataModule(CDataModuleDuel::NAME);
    }
}

// Stops both clips on the same frame and compares hashes of what they draw, so two symbols with
// different names but the same drawing would fail.
TEST_F(EndGateTest, WinAndFailArtDiffer) {
    auto bundle = GpuBundleManager::o().getBundle("battle_gate");
    ASSERT_TRUE(bundle);
    auto win = bundle->createMovieClip(SBattleGateEndView::WIN_CLIP);
    auto fail = bundle->createMovieClip(SBattleGateEndView::FAIL_CLIP);
    ASSERT_TRUE(win && fail);
    win->gotoAndStop(30);
    fail->gotoAndStop(30);
    platform::display::ContentHash a, b;
    win->hashContent(a);
    fail->hashContent(b);
    EXPECT_NE(a.value, b.value);
}

// What a player sees when a level is won: both doors closed over the screen,
// the gold victory ribbon, both panels, the final lives in large figures and
// the passed stamp at the foot, against a kept reference
// (ZENTROVE_UPDATE_REFERENCE=1 renews it).
TEST_F(EndGateTest, TheWonGateWithItsStampMatchesItsReference) {
    showEnd(entryDuel(), true, {{"passed", true}});
    // Five frames past the stamp, so the picture is taken with the stamp already in place.
    playTo(SBattleGateEndView::STAMP_FRAME + 5);
    TempDir dir;
    const auto shot = dir.path() / "gate_win.png";
    const auto reference = std::filesystem::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "gate_win.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";

    // The colour checks below do not use the reference, so they still mean something right after
    // it has been renewed from a run.
    const auto& a = pair->shot;
    // Counts the pixels of a rectangle that satisfy a colour test; the right and bottom edges are
    // excluded. The ribbon's area is 360 by 100, or 36000 pixels, of which more than 5000 must be
    // gold.
    const auto count = [&](int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto rgb = a.rgb(x, y);
                n += is(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                        static_cast<int>(rgb & 0xFF));
            }
        return n;
    };
    // The doors cover the whole screen: wood, not the empty stage, at every corner.
    for (const auto& [x, y] : {std::pair{30, 20}, std::pair{930, 20}, std::pair{30, 620}, std::pair{930, 620}}) {
        const auto rgb = a.rgb(x, y);
        const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
        // Brown needs red clearly above blue and green not below it: a black stage fails on r >
        // 50, and a grey or white one fails on r > b + 20.
        EXPECT_TRUE(r > 50 && r > b + 20 && g >= b) << x << "," << y << " #" << std::hex << rgb;
    }
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    // Green is measured against the other channels, so white and gold pixels do not count as
    // stamp.
    const auto green = [](int r, int g, int b) { return g > 100 && g > r + 50 && g > b + 40; };
    EXPECT_GT(count(300, 30, 660, 130, gold), 5000) << "the victory ribbon";
    EXPECT_GT(count(160, 380, 320, 500, white), 1000) << "my life in large figures";
    EXPECT_GT(count(376, 582, 566, 638, green), 300) << "the passed stamp";
    auto stamp = std::dynamic_pointer_cast<platform::gpu::Image>(part(endGate.get(), "stamp"));
    ASSERT_TRUE(stamp);
    // With its top at 581.9 the stamp may be at most 58.1 high to end within the 640 rows of the
    // screen.
    EXPECT_LE(stamp->y() + stamp->height(), 640) << "the stamp stands whole on the screen";
    EXPECT_LE(stamp->x() + stamp->width(), 960);
}

}  // namespace
