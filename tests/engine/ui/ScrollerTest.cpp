/*
 * Checks the scroller that moves a content sprite by drag, glide, throw-back and tween. A press on
 * the area starts a drag, moves shift the content as frames run, and the release either leaves it,
 * starts a glide that loses speed frame by frame, or starts a tween held in autoTween. The two
 * states to watch are gestureScrollVelocity, set only while a glide runs, and autoTween, set while
 * a tween runs. Further tests cover the edge and position callbacks, switching activity, and
 * destruction in the middle of a movement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/cpu/CScroller.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenLib.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// A scroller over a 400 x 400 press area at (100, 100) of the classic root,
// moving a content sprite inside it.
class ScrollerTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
        area = std::make_shared<Sprite>();
        // Alpha 0 keeps the area unseen but still open to presses; with the content moved up to
        // -500 the pointer meets nothing else here.
        area->graphics().beginFill(0, 0);
        area->graphics().drawRect(0, 0, 400, 400);
        area->graphics().endFill();
        area->setX(100);
        area->setY(100);
        content = std::make_shared<Sprite>();
        content->graphics().beginFill(0x336699, 1);
        content->graphics().drawRect(0, 0, 400, 100);
        content->graphics().endFill();
        area->addChild(content);
        QCpuRootNode::o().normalLayer().addChild(area);
    }
    void TearDown() override {
        // Ends the scroller while the stage and both sprites still exist.
        scroller.reset();
        UiTest::TearDown();
    }
    // The start position is set before the scroller is built. On a second call in one test the
    // assignment builds the new scroller first and destroys the old one afterwards, so both exist
    // for a moment.
    void make(Rectangle range, bool bounce, double startY = 0) {
        content->setY(startY);
        scroller = std::make_unique<CScroller>(content, area, range, bounce);
    }
    // Press at (300, 300), then per frame move by dy, then release without a further frame.
    void swipe(double dy, int frames) {
        ui().mouseDown(300, 300);
        for (int i = 1; i <= frames; ++i) {
            ui().mouseMove(300, 300 + dy * i);
            ui().frame();
        }
        ui().mouseUp(300, 300 + dy * frames);
    }
    std::shared_ptr<Sprite> area, content;
    std::unique_ptr<CScroller> scroller;
};

const Rectangle kTall{0, -5000, 0, 5000};

TEST_F(ScrollerTest, ASwipeGlidesLosingSixPixelsAFrame) {
    make(kTall, true, -500);
    swipe(20, 4);
    EXPECT_EQ(content->y(), -420);
    ASSERT_TRUE(scroller->gestureScrollVelocity);
    EXPECT_EQ(scroller->gestureScrollVelocity->y, 32);  // int(80 / 5) x 2
    std::vector<double> steps;
    double last = content->y();
    for (int i = 0; i < 8; ++i) {
        ui().frame();
        if (content->y() != last) steps.push_back(content->y() - last);
        last = content->y();
    }
    // Each step is 6 less than the one before. After 8 the speed would be 2, below 6, so the glide
    // ends after five steps; frames without movement are not recorded.
    EXPECT_EQ(steps, (std::vector<double>{32, 26, 20, 14, 8}));
    EXPECT_FALSE(scroller->gestureScrollVelocity);
}

TEST_F(ScrollerTest, TheFastestGlideLastsEighteenFramesAndCovers1062Pixels) {
    make(kTall, true, -4000);
    swipe(70, 4);  // int(280 / 5) x 2 = 112, held to 110
    ASSERT_TRUE(scroller->gestureScrollVelocity);
    EXPECT_EQ(scroller->gestureScrollVelocity->y, 110);
    const double released = content->y();
    int frames = 0;
    while (scroller->gestureScrollVelocity && frames < 100) {
        ui().frame();
        ++frames;
    }
    // The steps run 110, 104 and so on down to 8: (110 - 8) / 6 + 1 = 18 of them, with the sum 18
    // * (110 + 8) / 2 = 1062. The content ends at -2658, well inside the range, so no limit cuts
    // the glide short.
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(content->y() - released, 1062);
}

TEST_F(ScrollerTest, ChildrenLosePointerInputOnlyBeyondThirtyPixelsUntilTheRelease) {
    make(kTall, false, -500);
    ui().mouseDown(300, 300);
    ui().mouseMove(300, 330);
    ui().frame();
    EXPECT_FALSE(scroller->isDraging);
    EXPECT_TRUE(area->mouseChildren());
    EXPECT_TRUE(content->mouseEnabled());
    ui().mouseMove(300, 331);
    ui().frame();
    // The threshold is exclusive: 30 px is still a press, 31 is a drag. Both sprites then stop
    // taking input, so the release cannot click a child.
    EXPECT_TRUE(scroller->isDraging);
    EXPECT_FALSE(area->mouseChildren());
    EXPECT_FALSE(area->mouseEnabled());
    EXPECT_FALSE(content->mouseEnabled());
    EXPECT_FALSE(content->mouseChildren());
    ui().mouseUp(300, 331);
    EXPECT_FALSE(scroller->isDraging);
    EXPECT_TRUE(area->mouseChildren());
    EXPECT_TRUE(content->mouseEnabled());
}

TEST_F(ScrollerTest, WithoutBounceTheReleaseLeavesTheTargetWhereTheDragDid) {
    make(kTall, false, -500);
    swipe(25, 4);
    EXPECT_EQ(content->y(), -400);
    EXPECT_FALSE(scroller->gestureScrollVelocity);
    EXPECT_FALSE(scroller->autoTween);
    for (int i = 0; i < 10; ++i) ui().frame();
    EXPECT_EQ(content->y(), -400);
}

TEST_F(ScrollerTest, ATapAtRestThrowsWithNoSpeedForThreeTenthsOfASecond) {
    make({0, -500, 0, 500}, true, 0);
    ui().mouseDown(300, 300);
    ui().frame();
    ui().mouseUp(300, 300);
    EXPECT_TRUE(scroller->isBounceTrigger);
    ASSERT_TRUE(scroller->autoTween);
    EXPECT_EQ(scroller->autoTween->duration(), 0.3);
    ui().advance(280);
    // The checks at 280 and 340 ms enclose the 300 ms of the throw.
    EXPECT_TRUE(scroller->autoTween);
    ui().advance(60);
    EXPECT_FALSE(scroller->autoTween);  // completed: everything stopped
    EXPECT_FALSE(scroller->isBounceTrigger);
    EXPECT_EQ(content->y(), 0);
}

TEST_F(ScrollerTest, ScrollToLandsOnTheLimitBeyondTheRange) {
    struct Case {
        int to;
        double lands;
    };
    // Targets outside the range of -1000 to 0 land on the nearer limit; -300 lies inside and is
    // reached exactly.
    for (const auto& c : std::vector<Case>{{500, 0}, {-9000, -1000}, {-300, -300}}) {
        make({0, -1000, 0, 1000}, true, -100);
        scroller->scrollTo(0, c.to);
        ui().advance(200);
        EXPECT_EQ(content->y(), c.lands) << c.to;
    }
}

TEST_F(ScrollerTest, ScrollToKeepsWhatItsSettingsAlreadyTween) {
    make({0, -1000, 0, 1000}, true, -100);
    platform::TweenVars vars;
    vars.props = {{"alpha", 0.25}, {"y", 40}};
    scroller->scrollOffset(0, -50, 100, vars);
    ui().advance(200);
    // The scroll's own target, -100 - 50, wins over the y of 40 in the settings, while their alpha
    // is tweened along.
    EXPECT_EQ(content->y(), -150);
    EXPECT_DOUBLE_EQ(content->alpha(), 0.25);
}

TEST_F(ScrollerTest, ScrollToEndIsShorterOverLessThan200Pixels) {
    struct Case {
        double from;
        int ms;
        double seconds;
    };
    // Below 200 px the time shrinks in proportion, ms * distance / 200: 100 px takes half of 1000
    // ms and 1 px takes 5 ms. From 200 px on the full time applies. A distance of 0 still makes a
    // tween, with duration 0.
    for (const auto& c :
         std::vector<Case>{{-100, 1000, 0.5}, {-200, 1000, 1.0}, {-700, 1000, 1.0}, {-1, 1000, 0.005}, {0, 1000, 0}}) {
        make({0, -1000, 0, 1000}, true, c.from);
        scroller->scrollToEnd(0, 1, c.ms);
        ASSERT_TRUE(scroller->autoTween);
        EXPECT_DOUBLE_EQ(scroller->autoTween->duration(), c.seconds) << c.from;
        EXPECT_EQ(scroller->autoTween->endValue("y").value_or(-1), 0);
        ui().advance(c.seconds * 1000 + 50);
        EXPECT_EQ(content->y(), 0);
    }
    make({0, -1000, 0, 1000}, true, -100);
    scroller->scrollToEnd(0, -1, 1000);
    EXPECT_EQ(scroller->autoTween->endValue("y").value_or(0), -1000);
    EXPECT_DOUBLE_EQ(scroller->autoTween->duration(), 1.0);
}

TEST_F(ScrollerTest, ScrollOffsetRoundsAwayFromWhereItStarts) {
    struct Case {
        int offset;
        double end;
    };
    // From -10.5 an offset of -15 gives -25.5, rounded down to -26, and 15 gives 4.5, rounded up
    // to 5. The range here reaches from -100 to 100, so it does not interfere.
    for (const auto& c : std::vector<Case>{{-15, -26}, {15, 5}}) {
        content->setX(-10.5);
        make({-100, 0, 200, 0}, true, 0);
        content->setX(-10.5);
        scroller->scrollOffset(c.offset, 0);
        ASSERT_TRUE(scroller->autoTween);
        EXPECT_EQ(scroller->autoTween->endValue("x").value_or(0), c.end) << c.offset;
    }
    // And then brought into the range.
    make({-100, 0, 100, 0}, true, 0);
    content->setX(-10.5);
    scroller->scrollOffset(15, 0);
    // The same target of 5 now lies beyond the upper limit of 0.
    EXPECT_EQ(scroller->autoTween->endValue("x").value_or(1), 0);
}

TEST_F(ScrollerTest, EdgeCallbackRunsWhenTheTargetMovedAndAnEdgeFlagChanged) {
    make({0, -1000, 0, 1000}, true, -100);
    std::vector<std::vector<bool>> calls;
    int moves = 0;
    scroller->setScrollEndCallback([&](bool l, bool r, bool t, bool b) { calls.push_back({l, r, t, b}); });
    scroller->setPositionChangeCallback([&] { ++moves; });
    scroller->scrollToEnd(0, 1, 1000);  // 100 px: 500 ms
    ui().advance(600);
    // x stays 0, the range's left and right: those flags turn on with the first move;
    // the bottom one with the arrival.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<bool>{true, true, false, false}));
    // Bottom stands for the upper limit of y, reached at 0. The frames between the first move and
    // the arrival changed no flag and made no call.
    EXPECT_EQ(calls[1], (std::vector<bool>{true, true, false, true}));
    EXPECT_GT(moves, 5);
    const int movesAtEnd = moves;
    ui().advance(200);
    EXPECT_EQ(moves, movesAtEnd);  // no move, no call
    EXPECT_EQ(scroller->lastTargetY, 0);
}

TEST_F(ScrollerTest, ASetInactiveScrollerIgnoresPresses) {
    make(kTall, false, -500);
    scroller->setActive(false);
    swipe(25, 4);
    EXPECT_EQ(content->y(), -500);
    scroller->setActive(true);
    swipe(25, 4);
    EXPECT_EQ(content->y(), -400);
}

TEST_F(ScrollerTest, ASecondAreaAlsoStartsDragsAndItsReleaseHandlerFollowsActivity) {
    auto outside = std::make_shared<Sprite>();
    outside->graphics().beginFill(0, 1);
    outside->graphics().drawRect(0, 0, 100, 100);
    outside->graphics().endFill();
    outside->setX(700);
    outside->setY(100);
    QCpuRootNode::o().normalLayer().addChild(outside);
    int releases = 0;
    auto onUp = CSystemEvent::mouseFn([&](MouseEvent&) { ++releases; });
    content->setY(-500);
    scroller = std::make_unique<CScroller>(content, area, kTall, false, outside, onUp);
    ui().dragAt(750, 150, 0, 50, 5);
    EXPECT_EQ(content->y(), -450);
    EXPECT_EQ(releases, 1);
    scroller->setActive(false);
    ui().dragAt(750, 150, 0, 50, 5);
    EXPECT_EQ(content->y(), -450);
    EXPECT_EQ(releases, 1);
    scroller->setActive(true);
    scroller->setActive(true);  // already active: nothing more
    ui().tapAt(10, 10);
    // One more release, not two, shows that the repeated setActive(true) did not register the
    // handler again. The tap lies outside both areas, so the handler hears releases anywhere on
    // the stage.
    EXPECT_EQ(releases, 2);
    scroller->destroy();
    ui().tapAt(10, 10);
    EXPECT_EQ(releases, 2);
}

TEST_F(ScrollerTest, HandlersThatLeaveTheHubsMidWalkDoNotHideTheNextOnes) {
    make(kTall, true, -500);
    ui().mouseDown(300, 300);
    int ups = 0, frames = 0;
    auto up = CSystemEvent::mouseFn([&](MouseEvent&) { ++ups; });
    auto frame = CSystemEvent::fn([&] { ++frames; });
    // Registered after the press, so these stand behind the handlers the scroller added at the
    // press. One that leaves during the walk must not make the walk skip its successor.
    CSystemEvent::addStageMouseUp(up);
    CSystemEvent::addEnterFrame(frame);
    ui().mouseMove(300, 320);
    ui().frame();
    ui().mouseUp(300, 320);  // the scroller's release handler leaves the hub first
    EXPECT_EQ(ups, 1);
    ASSERT_TRUE(scroller->gestureScrollVelocity);
    // Counts from the release on, so that it can be compared with the frames of the glide.
    frames = 0;
    int glideFrames = 0;
    while (scroller->gestureScrollVelocity && glideFrames < 50) {
        ui().frame();
        ++glideFrames;
    }
    // The glide's last step takes its frame callback away inside the walk.
    EXPECT_EQ(frames, glideFrames);
    // Both handlers refer to local counters and must leave the hubs before the test returns.
    CSystemEvent::removeStageMouseUp(up);
    CSystemEvent::removeEnterFrame(frame);
}

TEST_F(ScrollerTest, DestroyedMidGlideOrMidThrowNothingCallsIntoIt) {
    make(kTall, true, -500);
    int moves = 0;
    scroller->setPositionChangeCallback([&] { ++moves; });
    swipe(20, 4);
    ASSERT_TRUE(scroller->gestureScrollVelocity);
    // Destroys the scroller with speed left; neither the content nor the position callback may
    // move again.
    scroller.reset();
    const double y = content->y();
    const int before = moves;
    for (int i = 0; i < 10; ++i) ui().frame();
    EXPECT_EQ(content->y(), y);
    EXPECT_EQ(moves, before);

    make({0, -500, 0, 500}, true, 0);
    ui().mouseDown(300, 300);
    ui().frame();
    ui().mouseUp(300, 300);
    ASSERT_TRUE(scroller->autoTween);
    scroller.reset();
    ui().frame();
    // The throw's tween must be gone from the library one frame after the scroller. The count is
    // global, so nothing else may be tweening at this point.
    EXPECT_EQ(platform::TweenLib::activeCount(), 0u);
    for (int i = 0; i < 20; ++i) ui().frame();
    EXPECT_EQ(content->y(), 0);
    // A press on the area after destruction reaches nothing.
    ui().mouseDown(300, 300);
    ui().mouseMove(300, 400);
    ui().frame();
    ui().mouseUp(300, 400);
    EXPECT_EQ(content->y(), 0);
}

}  // namespace
