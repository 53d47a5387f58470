// Frame watchers and the timeline player on classic clips, frame by frame.
#include <gtest/gtest.h>

#include "engine/ui/CToolReel.h"
#include "engine/utils/CToolReel.h"
#include "platform/display/MovieClip.h"
#include "support/UiTest.h"

using namespace zentrove;
using platform::display::MovieClip;

namespace {

class Reels : public test::UiTest {
protected:
    void adjustOptions(platform::RuntimeOptions& o) const override {
        UiTest::adjustOptions(o);
        // At 30 frames a second a frame lasts 33.3 ms; the interval tests below count on this.
        o.frameRate = 30;
    }
    void SetUp() override {
        UiTest::SetUp();
        advance(0);
    }
    // The clip is started and stands on frame 1 when it is returned, so after n frame events a
    // playing clip shows frame n + 1. Stage and caller both hold it, and a test that wants it gone
    // must drop both.
    std::shared_ptr<MovieClip> onStage(int frames) {
        auto clip = std::make_shared<MovieClip>(frames);
        clip->start();
        screen().stage().addChild(clip);
        return clip;
    }
    // Goes by the runtime's frame count instead of a computed time, because a frame is no whole
    // number of milliseconds. Steps of 1 ms keep it from running past the frame asked for.
    void frames(int n) {
        const uint64_t target = rt().frameCount() + static_cast<uint64_t>(n);
        while (rt().frameCount() < target) advance(1);
    }
};

TEST_F(Reels, PlayToEndCallsBackOnTheFrameShowingTheLastFrameAndLeavesTheClipThere) {
    auto clip = onStage(20);
    int calls = 0, frameAtCall = 0;
    ui::CToolReel::o().playToEnd(clip.get(), [&] {
        ++calls;
        frameAtCall = clip->currentFrame();
    });
    // From frame 1, 18 events lead to frame 19 and the next one shows frame 20, where the callback
    // must come in that same event.
    frames(18);
    EXPECT_EQ(clip->currentFrame(), 19);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameAtCall, 20);
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->currentFrame(), 20);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Reels, PlayToFrameWithoutStopLetsTheClipGoOnAndAFrameNeverShownNeverCallsBack) {
    auto clip = onStage(10);
    int atFive = 0, never = 0;
    ui::CToolReel::o().playToFrame(clip.get(), 5, false, [&] { ++atFive; });
    // The clip has ten frames, so frame 11 is never reached and this watch stays pending through
    // the loops.
    ui::CToolReel::o().playToFrame(clip.get(), 11, true, [&] { ++never; });
    frames(6);
    EXPECT_EQ(atFive, 1);
    EXPECT_EQ(clip->currentFrame(), 7);
    EXPECT_TRUE(clip->isPlaying());
    // From frame 7, twenty events pass frame 5 twice more.
    frames(20);  // loops through 5 again: the watch ended
    EXPECT_EQ(atFive, 1);
    EXPECT_EQ(never, 0);
}

TEST_F(Reels, AStoppedClipIsNotStartedByItsWatch) {
    auto clip = onStage(10);
    clip->stop();
    int calls = 0;
    ui::CToolReel::o().playToEnd(clip.get(), [&] { ++calls; });
    frames(30);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(calls, 0);
    // The watch looks at the frame the clip stands on, whether or not the clip plays, so a jump by
    // hand satisfies it too.
    clip->gotoAndStop(10);  // moved there: the next frame event sees it
    frames(1);
    EXPECT_EQ(calls, 1);
}

// One stepping run: the frames added per event, the frame to start from, and the frame expected on
// show after each event up to the callback.
struct StepCase {
    double step;
    int from;
    std::vector<int> shown;
};

class FrameSteps : public Reels, public ::testing::WithParamInterface<StepCase> {};

// The exact position is carried along as a fraction and rounded only for display. From 1 with step
// 1.5 it runs 2.5, 4, 5.5 and shows 3, 4, 6; adding to the rounded frame instead would drift.
TEST_P(FrameSteps, MoveTheClipToTheNearestFrameHalvesUp) {
    const auto& c = GetParam();
    auto clip = onStage(20);
    clip->gotoAndPlay(c.from);
    int calls = 0;
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), c.step, [&] { ++calls; });
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size() + 3; ++i) {
        frames(1);
        // Runs three events more than expected. A callback that comes late lets extra frames into
        // the list, and one that comes early still leaves the list at full length, so the
        // comparison below shows what was on screen.
        if (calls == 0 || shown.size() < c.shown.size()) shown.push_back(clip->currentFrame());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FrameSteps,
    ::testing::Values(
        // 2.5, 4, 5.5, ... 19, 20.5: the last move goes past the end, the clip shows its last frame.
        StepCase{1.5, 1, {3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 20}}, StepCase{2, 10, {12, 14, 16, 18, 20}},
        // Half a frame per event shows frames about twice.
        StepCase{0.5, 15, {16, 16, 17, 17, 18, 18, 19, 19, 20, 20}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Reels, SteppingOneFrameAtATimeEntersEachFrameOnce) {
    auto clip = onStage(8);
    std::vector<int> entered;
    // The clip already stands on frame 1 when the scripts are added, so the expected list starts
    // at 2. A clip that also played by itself while being stepped would enter frames out of turn.
    for (int f = 1; f <= 8; ++f) clip->addFrameScript(f, [&entered, f] { entered.push_back(f); });
    int calls = 0;
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), 1, [&] { ++calls; });
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Reels, AStepBeyondEveryFrameNumberEndsTheClipOnItsLastFrame) {
    auto clip = onStage(20);
    int calls = 0;
    // A position of 1e12 does not fit a 32-bit frame number, so it has to be limited to the last
    // frame before it is converted.
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), 1e12, [&] { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->currentFrame(), 20);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Reels, PlayToFrameByFrameStepStopsOnlyWhenAsked) {
    auto clip = onStage(20);
    int calls = 0;
    ui::CToolReel::o().playToFrameByFrameStep(clip.get(), 6, 2, false, [&] { ++calls; });
    // Frame 6 itself is never shown; 7 is the first frame at or past it and brings the callback.
    frames(3);  // 3, 5, 7
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->currentFrame(), 7);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Reels, OnceEventAtAFramePassedAlreadyComesOnTheNextFrameEvent) {
    auto clip = onStage(20);
    clip->gotoAndPlay(12);
    int calls = 0;
    // The clip is past frame 5 already, which counts as reached, but the callback waits for an
    // event and does not run inside this call.
    ui::CToolReel::o().addOnceEventAtFrame(clip.get(), 5, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clip->isPlaying());
    frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(Reels, ACallbackMayDisposeTheClipItWatched) {
    auto clip = onStage(5);
    int calls = 0;
    // The callback takes the clip off the stage and drops the test's own pointer, so the clip may
    // be destroyed while its watch is still being served. The watch must not touch it afterwards.
    ui::CToolReel::o().playToEnd(clip.get(), [&] {
        ++calls;
        screen().stage().removeChild(clip);
        clip->dispose();
        clip.reset();
    });
    frames(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(Reels, ThePlayerRunsAClipFromItsFirstFrameAtTheDisplaysRate) {
    auto clip = onStage(6);
    clip->gotoAndStop(4);
    int calls = 0;
    // Playing goes back to frame 1 although the clip was stopped on 4, so the six frames take five
    // events. The map entry must be gone once the callback has run.
    utils::CToolReel::play(clip.get(), [&] { ++calls; });
    EXPECT_EQ(clip->currentFrame(), 1);
    frames(4);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->currentFrame(), 6);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(utils::CToolReel::mcMap().empty());
}

TEST_F(Reels, ThePlayerRunsAClipWhoseFirstFrameStopsIt) {
    // Art clips often stop on their first frame; playing one from there still runs it.
    auto clip = std::make_shared<MovieClip>(5);
    // The script is stored in the clip, so it takes a raw pointer; a shared one would keep the
    // clip alive for good.
    clip->addFrameScript(1, [raw = clip.get()] { raw->stop(); });
    clip->start();
    screen().stage().addChild(clip);
    int calls = 0;
    utils::CToolReel::play(clip.get(), [&] { ++calls; });
    frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(Reels, ThePlayerOnAOneFrameClipCallsBackOnTheFirstFrameEventOrAfterTheFirstInterval) {
    auto a = onStage(1);
    auto b = onStage(1);
    int callsA = 0, callsB = 0;
    utils::CToolReel::play(a.get(), [&] { ++callsA; });
    utils::CToolReel::play(
        b.get(), [&] { ++callsB; }, 10);  // one step per 100 ms
    frames(1);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 0);
    frames(2);  // 100 ms have passed, not more
    EXPECT_EQ(callsB, 0);
    // This frame comes at about 133 ms, the first one beyond the interval of 100 ms.
    frames(1);
    EXPECT_EQ(callsB, 1);
}

TEST_F(Reels, ThePlayersRateNeverPassesTheDisplaysAndDoesNotCatchUp) {
    // At 30 displayed frames a second, rate 60 steps once per frame, rate 24 on every second frame.
    auto fast = onStage(10);
    auto slow = onStage(10);
    utils::CToolReel::play(fast.get(), nullptr, 60);
    // Rate 24 means a step every 41.7 ms. The first frame, at 33.3 ms, is too early and the
    // second, at 66.7 ms, steps; the 25 ms left over are dropped, so the clip moves on every
    // second frame and reaches 4 after six.
    utils::CToolReel::play(slow.get(), nullptr, 24);
    std::vector<int> f, s;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        f.push_back(fast->currentFrame());
        s.push_back(slow->currentFrame());
    }
    EXPECT_EQ(f, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s, (std::vector<int>{1, 2, 2, 3, 3, 4}));
}

TEST_F(Reels, ASecondPlayReplacesTheFirstWatchAndItsCallback) {
    for (double rate : {0.0, 60.0}) {
        auto clip = onStage(8);
        std::vector<std::string> calls;
        utils::CToolReel::play(
            clip.get(), [&] { calls.push_back("first"); }, rate);
        frames(4);
        EXPECT_GT(clip->currentFrame(), 1);
        // The second call comes while the first run is under way. It must start from frame 1 again
        // and drop the first callback; the 20 frames that follow are more than the seven steps the
        // clip needs.
        utils::CToolReel::play(
            clip.get(), [&] { calls.push_back("second"); }, rate);
        EXPECT_EQ(clip->currentFrame(), 1);
        frames(20);
        EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << rate;
        EXPECT_EQ(clip->currentFrame(), 8);
    }
}

TEST_F(Reels, AGoneClipLeavesNoWatchBehind) {
    auto clip = onStage(8);
    utils::CToolReel::play(clip.get(), [] {});
    screen().stage().removeChild(clip);
    clip.reset();
    auto other = onStage(2);
    // With stage and test both letting go of the first clip, its entry must not survive the next
    // play, so the map holds only the clip just started.
    utils::CToolReel::play(other.get(), nullptr);
    EXPECT_EQ(utils::CToolReel::mcMap().size(), 1u);
}

}  // namespace
