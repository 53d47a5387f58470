// The closing gate of a training battle: after a win it stands at frame 120 while the level's end drama plays
// (0-4-0 then waits for a tap on frame 43), and only then the result follows; a loss closes as any gate does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/ui/battle/beforeguide/GuideGateEndView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/bundle/BundleClip.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
using beforeguide::GuideGateEndView;

namespace {

// Plays the closing gate of a training battle against a recorded drama module, so the end drama
// never finishes by itself: a test ends it by calling the callback the gate passed along.
// showEnd() sets level and duel, resets the counters and starts a new gate; until() then runs
// virtual time up to the awaited state. The gate reports its end through a function that raises a
// counter, so closing twice is seen as well as not closing. After a win the path is stop, drama,
// for one level a tap, then close, and each pause is checked for staying shut.
class TrainingGate : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpu({"battle_gate", "battle_normal"}));
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle"}));
        drama = record("CModuleDRAMA");
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene, nullptr, false);
        advance(10);
    }
    // The gate is disposed while its scene still exists, and before the battle parameters are
    // cleared.
    void TearDown() override {
        if (gate) gate->dispose();
        gate.reset();
        scene.reset();
        BattleParams::clear();
        EntryTest::TearDown();
    }
    // Starts every case from zero: the recorded drama entries and the close count are reset and an
    // earlier gate is disposed, so the numbers checked afterwards belong to this gate. The reel is
    // asserted because artFrame() uses it unchecked.
    void showEnd(const std::string& level, bool win) {
        BattleParams::setParams(json{{"battleType", 7}, {"level", level}});
        holdDuel(entryDuel());
        drama->enters.clear();
        closed = 0;
        if (gate) gate->dispose();
        gate = std::make_shared<GuideGateEndView>([this] { ++closed; });
        scene->gpuScene->aboveLayer().addChild(gate);
        gate->refreshData({{"win", win}, {"reward", json::object()}, {"battleParam", json::object()}});
        ASSERT_TRUE(gate->contentReel());
    }
    // Steps 5 ms at a time and asks before each step, so time stops within one step of the
    // condition coming true. At the limit, 1600 steps by default, it gives up and returns the last
    // answer.
    bool until(const std::function<bool()>& done, int limitMs = 8000) {
        for (int i = 0; i < limitMs && !done(); i += 5) advance(5);
        return done();
    }
    // The reel counts frames from 1 and STOP_FRAME from 0: a reel on frame 121 gives 120.
    int artFrame() const { return gate->contentReel()->currentFrame() - 1; }
    // Frame of the tap card, or 0 when the clip is not on the layer above the CPU scene; 0
    // therefore means that no tap is awaited.
    int tapFrame() {
        auto clip = GuideManager::inst().getGuideAsset("battleGuideBefore");
        if (!clip || clip->parent() != &QCpuRootNode::o().aboveLayer()) return 0;
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
        return reel ? reel->currentFrame() : 0;
    }

    std::shared_ptr<RecordingModule> drama;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<GuideGateEndView> gate;
    int closed = 0;
};

TEST_F(TrainingGate, WinStandsAtFrame120ThroughTheEndDramaThenCloses) {
    struct Case {
        const char* level;
        int drama;
        bool tap43;
    } const cases[] = {{"0-1-0", 471, false}, {"0-2-0", 476, false}, {"0-3-0", 478, false},
                       {"0-4-0", 482, true},  {"0-5-0", 486, false}, {"0-6-0", 492, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(showEnd(c.level, true));
        ASSERT_TRUE(until([&] { return gate->stopped(); }));
        EXPECT_EQ(artFrame(), GuideGateEndView::STOP_FRAME);
        ASSERT_EQ(drama->entered(), 1);
        EXPECT_EQ(drama->lastEnter().value("dramaID", -1), c.drama);
        // Nothing else closes it while the drama speaks.
        advance(5000);
        EXPECT_EQ(artFrame(), GuideGateEndView::STOP_FRAME);
        EXPECT_EQ(closed, 0);
        // Ends the drama in the module's place. The result has to be true, which shows that the
        // reference still led to a live callback.
        ASSERT_TRUE(ParamRef::call(drama->lastEnter().value("callback", json())));
        advance(10);
        if (c.tap43) {
            EXPECT_EQ(closed, 0) << "the result waits for the tap";
            ASSERT_EQ(tapFrame(), GuideGateEndView::FRAME_END_TAP);
            auto clip = GuideManager::inst().getGuideAsset("battleGuideBefore");
            ASSERT_TRUE(ui().tap(*clip)) << ui().lastFailure();
            advance(10);
            EXPECT_EQ(tapFrame(), 0);
        }
        EXPECT_EQ(closed, 1);
        // More time after the close, in which a reel running on to its end could report a second
        // one.
        advance(2000);
        EXPECT_EQ(closed, 1) << "once";
    }
}

TEST_F(TrainingGate, LossClosesWithoutADrama) {
    // Uses the level that has both a drama and a tap after a win, so their absence here is due to
    // the loss and not to the level.
    ASSERT_NO_FATAL_FAILURE(showEnd("0-4-0", false));
    ASSERT_TRUE(until([&] { return closed > 0; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(drama->entered(), 0);
    EXPECT_EQ(tapFrame(), 0);
}

// The gate taken down while its drama or tap is pending: the drama's end and the tap reach nothing.
TEST_F(TrainingGate, DisposedGateIgnoresALateDramaEndAndTap) {
    for (bool atTap : {false, true}) {
        SCOPED_TRACE(atTap ? "tap pending" : "drama pending");
        ASSERT_NO_FATAL_FAILURE(showEnd("0-4-0", true));
        ASSERT_TRUE(until([&] { return gate->stopped(); }));
        // Fetched before the gate goes, as a drama module would still hold it after the gate is
        // disposed.
        const json callback = drama->lastEnter().value("callback", json());
        if (atTap) {
            ASSERT_TRUE(ParamRef::call(callback));
            ASSERT_EQ(tapFrame(), GuideGateEndView::FRAME_END_TAP);
        }
        gate->dispose();
        EXPECT_EQ(tapFrame(), 0) << "no tap card is left over the next screen";
        if (!atTap) {
            // After dispose the reference leads nowhere and the call reports false. With the tap
            // pending this is not asked, since the callback was already used to get there.
            EXPECT_FALSE(ParamRef::call(callback));
        }
        auto clip = GuideManager::inst().getGuideAsset("battleGuideBefore");
        platform::display::MouseEvent click(platform::display::MouseEvent::CLICK, 480, 320, false);
        // Sent directly to the clip, which is off the stage by now; a listener left on it by the
        // gate would raise the close count.
        clip->dispatchEvent(click);
        advance(100);
        EXPECT_EQ(closed, 0);
        // Dropped so that the next showEnd() or TearDown does not dispose it a second time.
        gate.reset();
    }
}

}  // namespace
