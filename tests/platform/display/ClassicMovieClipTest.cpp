// Classic timeline clips playing on the stage's frames, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/bundle/classic/ContentLoader.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

// Fixture whose tests begin after the first stage frame has run, so a clip added later is stepped
// from a known point.
class MovieClipPlayback : public test::UiTest {
protected:
    void adjustOptions(RuntimeOptions& o) const override {
        // The base sets its options first; the frame rate set after it then holds.
        UiTest::adjustOptions(o);
        o.frameRate = 30;
    }
    void SetUp() override {
        UiTest::SetUp();
        advance(0);  // the first frame, due at once
    }
    // Runs n frames of the stage.
    void frames(int n) {
        // Counts frames of the stage instead of clock time, so tests do not depend on the frame
        // rate. The clock moves by 1 at a time to stop on the wanted frame without running past
        // it.
        const uint64_t target = rt().frameCount() + static_cast<uint64_t>(n);
        while (rt().frameCount() < target) advance(1);
    }

    std::shared_ptr<const classic::ClassicClass> demo(const std::string& name) {
        // The bundle is read on the first call; later calls in the same test look names up in the
        // same domain.
        if (!_info) {
            std::ifstream in(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/demo.bundle",
                             std::ios::binary);
            // The empty braces make the end-of-stream iterator, so the whole file is copied.
            Bytes bytes((std::istreambuf_iterator<char>(in)), {});
            std::string error;
            auto bundle = classic::ClassicBundle::read(bytes, &error);
            // An EXPECT, because ASSERT macros return without a value and cannot stand in a
            // function that returns one.
            EXPECT_TRUE(bundle) << error;
            _info = std::make_shared<classic::LoaderInfo>("demo", std::make_shared<classic::ClassDomain>());
            classic::ContentLoader::defineClasses(bundle, *_info);
        }
        return _info->applicationDomain()->getDefinition(name);
    }

    // Empty until demo() is first called. GoogleTest makes a new fixture for each test, so classes
    // defined for one test do not reach the next through it.
    std::shared_ptr<classic::LoaderInfo> _info;
};

TEST_F(MovieClipPlayback, StepsOneFramePerStageFrameAndLoops) {
    auto clip = std::make_shared<MovieClip>(4);
    clip->start();
    screen().stage().addChild(clip);
    std::vector<int> seen;
    // The clip starts on frame 1 and is sampled after each step, so the list begins with 2; after
    // frame 4 it wraps to 1.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2, 3}));
    clip->stop();
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(MovieClipPlayback, AClipOffTheStageStandsStill) {
    auto clip = std::make_shared<MovieClip>(4);
    // start() alone does not move the playhead: without a stage, three stage frames leave it on 1.
    clip->start();
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
}

// The clip is never put on a stage, so each move below comes from the call itself and shows at
// once.
TEST_F(MovieClipPlayback, LabelsAndStepsMoveThePlayheadWithinTheClip) {
    auto clip = std::make_shared<MovieClip>(10);
    clip->addFrameLabel(4, "open");
    clip->addFrameLabel(9, "close");
    clip->start();
    clip->gotoAndStop("close");
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_EQ(clip->currentLabel(), "close");
    clip->nextFrame();
    clip->nextFrame();  // stays on the last frame
    EXPECT_EQ(clip->currentFrame(), 10);
    // A label belongs to its own frame here: frame 10 has none, although "close" stands just
    // before it.
    EXPECT_EQ(clip->currentLabel(), "");
    clip->gotoAndPlay("open");
    EXPECT_TRUE(clip->isPlaying());
    clip->gotoAndStop("nowhere");  // an unknown label changes nothing
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_TRUE(clip->isPlaying());
    // Stepping back also stops the clip, which was still playing on frame 4.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    // A number past the end is held to the last frame, 10.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
}

TEST_F(MovieClipPlayback, FrameScriptsRunOnEnteringTheirFrameAndMayJump) {
    auto clip = std::make_shared<MovieClip>(6);
    std::vector<int> ran;
    clip->addFrameScript(2, [&] { ran.push_back(2); });
    // The script is stored in the clip, so it captures a raw pointer; a shared one would make the
    // clip own itself and never be freed.
    clip->addFrameScript(3, [&, raw = clip.get()] {
        ran.push_back(3);
        raw->gotoAndPlay(5);
    });
    clip->addFrameScript(5, [&] { ran.push_back(5); });
    clip->start();
    screen().stage().addChild(clip);
    // The first stage frame enters 2. The second enters 3, whose script jumps to 5, and frame 5's
    // script runs within that same stage frame.
    frames(2);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->addFrameScript(2, nullptr);
    frames(3);  // 6, 1, 2: frame 2's script is gone
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(clip->currentFrame(), 2);
}

// Frames 2 and 3 send the playhead to each other without end. The clip is off the stage, so the
// whole chain runs inside the one gotoAndPlay(2) call, which has to return by itself.
TEST_F(MovieClipPlayback, ScriptsThatKeepJumpingBetweenFramesEndInsteadOfLooping) {
    auto clip = std::make_shared<MovieClip>(3);
    int runs = 0;
    clip->addFrameScript(2, [&, raw = clip.get()] {
        ++runs;
        raw->gotoAndPlay(3);
    });
    clip->addFrameScript(3, [&, raw = clip.get()] {
        ++runs;
        raw->gotoAndPlay(2);
    });
    clip->start();
    clip->gotoAndPlay(2);
    // More than two runs show that jumps made by scripts are followed; the upper bound shows that
    // the chain is cut off, and the clip is then left stopped.
    EXPECT_GT(runs, 2);
    EXPECT_LT(runs, 100);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(MovieClipPlayback, AGoToTheFrameOnShowOnlyStartsOrStopsTheClip) {
    auto clip = std::make_shared<MovieClip>(4);
    int entered = 0, built = 0;
    // Counts how often a frame is built, to tell entering a frame from merely starting or stopping
    // on it.
    clip->setFrameBuilder([&](MovieClip&, int, int) { ++built; });
    clip->addFrameScript(1, [&, raw = clip.get()] {
        ++entered;
        raw->stop();
    });
    clip->start();
    screen().stage().addChild(clip);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(1);  // frame 1's stop does not run again
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(clip->isPlaying());
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(3);
    EXPECT_FALSE(clip->isPlaying());
    // Built once each for frames 1, 2 and 3; the go to frame 3 while it was on show added nothing.
    EXPECT_EQ(built, 3);
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(1);  // another frame: entered as ever
    EXPECT_EQ(entered, 2);
}

TEST_F(MovieClipPlayback, TheDemoClipAnnouncesItsFrameEventsAndStopsAtItsEnd) {
    // Nothing calls start() on this clip: as created, it plays once it is on the stage.
    auto clip = demo("demo.timeline")->createAs<MovieClip>();
    ASSERT_TRUE(clip);
    std::vector<std::string> events;
    auto note = listener(
        [&, raw = clip.get()](Event& e) { events.push_back(e.type() + "@" + std::to_string(raw->currentFrame())); });
    clip->addEventListener("ringShown", note);
    auto holder = std::make_shared<Sprite>();
    holder->addEventListener("finished", note);  // it bubbles
    holder->addChild(clip);
    screen().stage().addChild(holder);
    // From frame 1 four steps reach frame 5, one short of the first event; the fifth step enters
    // 6.
    frames(4);
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ringShown@6"}));
    frames(6);
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_EQ(events, (std::vector<std::string>{"ringShown@6", "finished@12"}));
    EXPECT_FALSE(clip->isPlaying());
    // The clip has stopped, so it neither wraps to 1 nor announces "finished" again.
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MovieClipPlayback, TheDemoClipsFramesDifferInTheirChildren) {
    auto clip = demo("demo.timeline")->createAs<MovieClip>();
    ASSERT_TRUE(clip);
    auto ball = clip->getChildByName("ball");
    ASSERT_TRUE(ball);
    EXPECT_DOUBLE_EQ(ball->x(), 0);
    EXPECT_FALSE(clip->getChildByName("star"));
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->getChildByName("ball"), ball);  // the same instance all along its frames
    // The ball goes from 0 on frame 1 to 280 on frame 12, eleven steps; frame 5 is four steps
    // along, about 101.8.
    EXPECT_NEAR(ball->x(), 280.0 * 4 / 11, 0.001);
    EXPECT_FALSE(clip->getChildByName("star"));
    clip->gotoAndStop(6);
    auto star = clip->getChildByName("star");
    ASSERT_TRUE(star);
    EXPECT_DOUBLE_EQ(star->alpha(), 0.5);
    clip->gotoAndStop(12);
    EXPECT_DOUBLE_EQ(ball->x(), 280);
    EXPECT_EQ(clip->getChildByName("star"), star);
    EXPECT_DOUBLE_EQ(star->alpha(), 1);
    // Frame 2 lies before the star's frames, so the child is taken out. The test still holds the
    // old star, so a new one cannot get its address and the comparison below means something.
    clip->gotoAndStop(2);
    EXPECT_FALSE(clip->getChildByName("star"));
    clip->gotoAndStop(8);
    ASSERT_TRUE(clip->getChildByName("star"));
    EXPECT_NE(clip->getChildByName("star"), star);  // a new one once its frames begin again
}

TEST_F(MovieClipPlayback, CodeThatMovesATimelineChildKeepsItsPlaceUntilTheNextKey) {
    auto clip = demo("demo.timeline")->createAs<MovieClip>();
    auto badge = clip->getChildByName("badge");
    // The ball's x follows the frames, but the badge's place set by code must outlast the building
    // of frame 7. Writing the place anew on each frame would undo it.
    badge->setX(500);
    clip->gotoAndStop(7);
    EXPECT_DOUBLE_EQ(badge->x(), 500);
}

TEST_F(MovieClipPlayback, AButtonShowsItsDownStateWhileAPressLasts) {
    auto button = demo("demo.button")->createAs<SimpleButton>();
    ASSERT_TRUE(button);
    button->setX(100);
    button->setY(100);
    screen().stage().addChild(button);
    int clicks = 0;
    button->addEventListener(MouseEvent::CLICK, listener([&] { ++clicks; }));
    // The button stands at 100,100, so this presses its local point 20,10. The state shown is a
    // child of the button, which is why contains() tells which one is in place.
    screen().stage().mouseDown(120, 110);
    EXPECT_EQ(button->state(), SimpleButton::State::Down);
    EXPECT_TRUE(button->contains(button->downState().get()));
    // The release must reach the button even outside it, or it would stay down; no click follows.
    screen().stage().mouseUp(500, 500);  // released elsewhere
    EXPECT_EQ(button->state(), SimpleButton::State::Up);
    EXPECT_TRUE(button->contains(button->upState().get()));
    EXPECT_EQ(clicks, 0);
    screen().stage().mouseDown(120, 110);
    // Release one pixel away, still on the button: this counts as a click.
    screen().stage().mouseUp(121, 111);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), SimpleButton::State::Up);
}

}  // namespace
