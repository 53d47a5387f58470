// The art of a new player's openings as the build packs it: every class, frame
// count and child the opening code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/support/GameUiTest.h"
#include "game/ui/welcome/WakeupView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
namespace fs = std::filesystem;

namespace {

// Each test gets these three bundles loaded afresh, builds its art with make and, where it reads
// texts or pixels, puts the clip on the root's aboveLayer.
class OpeningArt : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // loading would go on over a half-built base.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"gameopening.bundle", "mainbg_day.bundle", "guide.bundle"}));
    }
    // One instance of the class, or a failure naming it.
    platform::display::DisplayObjectPtr make(const std::string& linkage, const std::string& bundle) {
        auto cls = CClass::getClassDirect(linkage, bundle);
        // EXPECT, not ASSERT, because a fatal assertion cannot return from a function that has a
        // result. The caller gets null and has to stop by itself.
        EXPECT_TRUE(cls) << linkage << " is not in " << bundle;
        return cls ? cls->create() : nullptr;
    }
};

TEST_F(OpeningArt, TheWakeUpDialogHasItsFourParts) {
    auto clip = make(WakeupView::DIALOG_CLASS, WakeupView::BUNDLE);
    // A null clip casts to null as well, so the assertion below stops the test both for a missing
    // class and for one of another type.
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_TRUE(reel) << "a timeline clip";
    // Strictly greater, since the fourth part starts on the frame after the third's end: 107
    // frames in all would fail, 108 pass.
    EXPECT_GT(reel->totalFrames(), WakeupView::PART_THREE_END) << "a fourth part after frame 107";
    // Each part says its line to its stop frame; the texts are what a player reads.
    clip->setName("dialog");
    // The name given above is the first step of the paths looked up below, such as "dialog/line1".
    QCpuRootNode::o().aboveLayer().addChild(clip);
    const std::pair<int, const char*> stops[] = {{WakeupView::PART_ONE_END, "line1"},
                                                 {WakeupView::PART_TWO_END, "line2"},
                                                 {WakeupView::PART_THREE_END, "line3"},
                                                 {reel->totalFrames(), "line4"}};
    // The fourth part has no end constant of its own, so its stop is the clip's last frame.
    for (const auto& [frame, line] : stops) {
        SCOPED_TRACE(frame);
        reel->gotoAndStop(frame);
        const auto text = ui().text(std::string("dialog/") + line);
        ASSERT_TRUE(text);
        // The size counts bytes, and a Chinese character takes three in UTF-8, so 9 stands for
        // three characters.
        EXPECT_GE(text->size(), 9u) << "a line of a few words";
        EXPECT_TRUE(ui().text("dialog/speaker"));
    }
}

TEST_F(OpeningArt, TheFilmHasItsEndAndAnEmptyBackgroundToFill) {
    auto clip = make("qel.zentrove.opencg", WakeupView::BUNDLE);
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_TRUE(reel);
    EXPECT_GT(reel->totalFrames(), 480) << "frames 481 on are the film's end";
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(clip.get());
    ASSERT_TRUE(box);
    for (int frame : {1, 480, reel->totalFrames()}) {
        SCOPED_TRACE(frame);
        reel->gotoAndStop(frame);
        // Looked up again after every jump, as a timeline may hold other children on another
        // frame. The cast also gives null for a child that cannot take children.
        auto background =
            std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(box->getChildByName("background"));
        ASSERT_TRUE(background) << "a sprite for the photograph, on every frame";
        EXPECT_EQ(background->numChildren(), 0);
        EXPECT_EQ(box->getChildIndex(background.get()), 0) << "beneath the film";
    }
}

TEST_F(OpeningArt, TheFilmEndsOnItsBackground) {
    auto clip = make("qel.zentrove.opencg", WakeupView::BUNDLE);
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_TRUE(reel);
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(clip.get());
    // What the opening puts there: a picture of the hub, here a plain green.
    auto photo = std::make_shared<platform::display::Shape>();
    // One flat colour lets a single pixel tell whether the picture shows.
    photo->graphics().beginFill(0x20c040);
    photo->graphics().drawRect(0, 0, 960, 640);
    photo->graphics().endFill();
    // Filled once, before any jump: the check on the last frame holds only if the same background
    // keeps its child through all of them.
    auto background =
        std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(box->getChildByName("background"));
    ASSERT_TRUE(background);
    background->addChild(photo);
    QCpuRootNode::o().aboveLayer().addChild(clip);
    TempDir dir;
    std::map<int, ScreenImage> shots;
    for (int frame : {1, 100, 200, 300, 400, 480, 510, reel->totalFrames()}) {
        reel->gotoAndStop(frame);
        // A frame has to run after the jump so that the screenshot shows the new position.
        ui().frame();
        const auto file = dir.path() / ("opencg_" + std::to_string(frame) + ".png");
        ASSERT_TRUE(ui().screenshot(file.string()));
        auto shot = ScreenImage::load(file);
        ASSERT_TRUE(shot);
        // emplace keeps the first image of a repeated key, so a film of exactly 510 frames would
        // do no harm here.
        shots.emplace(frame, *shot);
    }
    // The point is the middle of the 960 by 640 picture, and the colour must match exactly,
    // without tolerance.
    EXPECT_NE(shots.at(480).rgb(480, 320), 0x20c040u) << "the film covers it while it plays";
    EXPECT_EQ(shots.at(reel->totalFrames()).rgb(480, 320), 0x20c040u) << "and is gone at its end";
    EXPECT_GT(shots.at(480).differingPixels(shots.at(400)), 1000) << "the title has come";
}

TEST_F(OpeningArt, TheHubsDayBackgroundFillsTheDesignSpace) {
    auto bg = make("main.bg_day", "mainbg_day.bundle");
    ASSERT_TRUE(bg);
    // Measured in its own coordinates, so no position or scale of a parent enters the size.
    const auto r = bg->getBounds(bg.get());
    EXPECT_EQ(r.width, 960);
    EXPECT_EQ(r.height, 640);
}

TEST_F(OpeningArt, TheSkipButtonSaysSo) {
    auto skip = make("qel.game.view.guide.SkipBtn", "guide.bundle");
    ASSERT_TRUE(dynamic_cast<platform::display::SimpleButton*>(skip.get())) << "a button";
    skip->setName("skip");
    skip->setX(439);
    skip->setY(480.6);
    QCpuRootNode::o().aboveLayer().addChild(skip);
    // The label may lie at any depth inside the button. A missing one fails the comparison too, so
    // nothing checks for it first.
    EXPECT_EQ(ui().text("skip/**/label"), "跳过");
    EXPECT_TRUE(ui().visible("skip"));
}

}  // namespace
