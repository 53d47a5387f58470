// The frame navigation both timeline clips share, run on a classic clip and on a GPU bundle clip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "support/GpuBundleFiles.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using json = zentrove::Json;

namespace {

// Gives both kinds of clip the same three labelled frames and collects the notices they raise. The
// notice sink captures this fixture, so TearDown has to take it out before the fixture goes.
class Playhead : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = std::make_shared<gpu::GpuSprite>();
        // The renderer gets its root through this callback, so root is made first. The check after
        // the turn stops the test early if the renderer has not come up.
        auto& g = screen().createGpuRenderer([this] { return root; }, display::Rectangle{0, 0, 960, 640});
        g.start();
        advance(20);
        ASSERT_TRUE(g.root());
        setNoticeSink([this](const std::string& t) { notices.push_back(t); });
    }
    void TearDown() override {
        setNoticeSink(nullptr);
        UiTest::TearDown();
    }

    // Three frames labelled "start", "mid" and none; every frame places a child of its own.
    std::shared_ptr<display::MovieClip> classicClip() {
        auto clip = std::make_shared<display::MovieClip>(3);
        clip->addFrameLabel(1, "start");
        clip->addFrameLabel(2, "mid");
        // Clearing and refilling on each build means that entering a frame adds a new child, which
        // is what sets off the ADDED event the stop cases depend on.
        clip->setFrameBuilder([](display::MovieClip& c, int, int) {
            c.removeChildren();
            c.addChild(std::make_shared<display::Sprite>());
        });
        clip->start();
        return clip;
    }
    std::shared_ptr<gpu::BundleClip> gpuClip() {
        test::GpuBundleFiles files;
        files.pictures = {{"img_dot", 4, 4, 0xFFFF0000}};
        // The three frames place the same symbol under the same name at x 0, 1 and 2, so their
        // children differ in position alone.
        auto child = [](int x) { return json::array({{{"symbol", "img_dot"}, {"name", "dot"}, {"x", x}}}); };
        files.symbols = {{"img_dot", {{"kind", "image"}, {"texture", "img_dot"}}},
                         {"mc_three",
                          {{"kind", "clip"},
                           {"frames",
                            {{{"label", "start"}, {"children", child(0)}},
                             {{"label", "mid"}, {"children", child(1)}},
                             {{"children", child(2)}}}}}}};
        std::string error;
        // Kept in a member so that the bundle outlives this function while the clip is in use; the
        // next call replaces it. A failed load records its error here and returns null, which the
        // caller asserts on.
        bundle = gpu::GpuBundle::load("playhead", files.files(), 30, &error);
        EXPECT_TRUE(bundle) << error;
        return bundle ? bundle->createMovieClip("mc_three") : nullptr;
    }

    std::shared_ptr<gpu::GpuSprite> root;
    std::shared_ptr<gpu::GpuBundle> bundle;
    std::vector<std::string> notices;
};

// One navigation step and the state expected after it. Each case begins stopped on frame 3, the
// last one, and frames count from 1.
struct PlayheadCase {
    const char* what;
    bool stopOnEntry;  // a listener stops the clip whenever a child is added to it
    std::function<void(display::TimelineClip&)> act;
    int frame;
    bool playing;
    const char* notice;  // the notice it gives, or ""
};

// With three frames, gotoAndPlay(9) is held to 3 and still plays. An unknown or empty label keeps
// frame 3 and the stopped state, and gives a notice that quotes the label.
const PlayheadCase kCases[] = {
    {"a go-to a frame and play plays", false, [](auto& c) { c.gotoAndPlay(1); }, 1, true, ""},
    {"a stop while gotoAndPlay enters the frame wins", true, [](auto& c) { c.gotoAndPlay(1); }, 1, false, ""},
    {"a stop while gotoAndPlay by label enters the frame wins", true, [](auto& c) { c.gotoAndPlay("mid"); }, 2, false,
     ""},
    {"a go-to past the end shows the last frame", false, [](auto& c) { c.gotoAndPlay(9); }, 3, true, ""},
    {"an unknown label changes nothing", false, [](auto& c) { c.gotoAndPlay("nowhere"); }, 3, false,
     "has no frame \"nowhere\""},
    {"the empty label names no frame", false, [](auto& c) { c.gotoAndStop(""); }, 3, false, "has no frame \"\""},
    {"next on the last frame only stops", false,
     [](auto& c) {
         // Playing first makes the expected false meaningful: nextFrame has nowhere to go from
         // frame 3, yet it must still stop the clip.
         c.play();
         c.nextFrame();
     },
     3, false, ""},
    {"prev steps back and stops", false,
     [](auto& c) {
         // As above, the clip plays first, so the stop must come from prevFrame, which goes from 3
         // to 2.
         c.play();
         c.prevFrame();
     },
     2, false, ""},
};

TEST_F(Playhead, BothClipsNavigateTheirFramesByOneRule) {
    for (const bool gpuTree : {false, true}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(gpuTree ? "gpu clip: " : "classic clip: ") + c.what);
            std::shared_ptr<display::DisplayObjectContainer> clip;
            // A second view of the object that clip owns: clip takes the event listeners, timeline
            // the navigation calls. It is valid only while clip holds the object.
            display::TimelineClip* timeline = nullptr;
            if (gpuTree) {
                auto g = gpuClip();
                ASSERT_TRUE(g);
                clip = g;
                timeline = g.get();
            } else {
                auto m = classicClip();
                clip = m;
                timeline = m.get();
            }
            // Done before the listener is attached, so added counts only the children placed by
            // the case's own action.
            timeline->gotoAndStop(3);
            ASSERT_EQ(timeline->currentFrame(), 3);
            int added = 0;
            auto stopper = listener([&] {
                ++added;
                // Runs while the go-to is still placing the frame's children, so the stop comes
                // before gotoAndPlay has returned. A clip that set itself playing after building
                // the frame would undo it.
                if (c.stopOnEntry) timeline->stop();
            });
            clip->addEventListener(display::DisplayEvents::ADDED, stopper);
            // Drops anything raised while the clip was built, since the checks below expect
            // exactly one notice or none.
            notices.clear();

            c.act(*timeline);

            EXPECT_EQ(timeline->currentFrame(), c.frame);
            EXPECT_EQ(timeline->isPlaying(), c.playing);
            if (c.stopOnEntry) {
                // Shows that the listener really ran, so the stopped state was reached by way of
                // an entered frame.
                EXPECT_GT(added, 0) << "the frame was entered";
            }
            if (*c.notice) {
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
            } else {
                EXPECT_TRUE(notices.empty());
            }
            // The listener refers to locals of this pass, so it is detached before they go out of
            // scope.
            clip->removeEventListener(display::DisplayEvents::ADDED, stopper);
        }
    }
}

}  // namespace
