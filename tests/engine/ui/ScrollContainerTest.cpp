/*
 * Checks how a scroll container derives its range from content, window and item sizes, and how the
 * content then behaves under drags, throws and tweens. A range is a rectangle of allowed content
 * positions: {0, -130, 0, 130} pins x at 0 and lets y run from -130 to 0. Tests of the range read
 * it straight from an unparented container, while tests of movement first put the container on the
 * stage, send pointer events or start a scroll, and let frames or time pass before reading the
 * content's position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/cpu/CScrollContainer.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CDisplayEvent.h"
#include "platform/display/Sprite.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// A zero width or height leaves the sprite undrawn, which stands for content with nothing in it.
std::shared_ptr<Sprite> block(double w, double h) {
    auto s = std::make_shared<Sprite>();
    if (w > 0 && h > 0) {
        s->graphics().beginFill(0x808080, 1);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
    }
    return s;
}

// Exposes the scroller's range.
class Container : public CScrollContainer {
public:
    using CScrollContainer::CScrollContainer;
    Rectangle range() { return getScroller().scrollRect; }
};

class ScrollContainerTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
    }
    // Places a 300 x 560 window at x 100 to 400, y 20 to 580, where the tests' presses land.
    std::shared_ptr<Container> put(std::shared_ptr<Container> c) {
        c->setX(100);
        c->setY(20);
        QCpuRootNode::o().normalLayer().addChild(c);
        return c;
    }
};

TEST_F(ScrollContainerTest, RangesFollowContentWindowAndItemSizes) {
    struct Case {
        int dir, winW, winH, itemW, itemH, gap;
        double contentW, contentH;
        Rectangle range;
    };
    // Direction 1 scrolls along y, 2 along x and 3 along both; in CReuseScrollGrid it is 2 that
    // scrolls along y. Content larger than the window gets the excess: 690 - 560 = 130, or 800 -
    // 300 = 500. Content slightly smaller, 550 in 560 or 938 in 940, still gets 10, the size of
    // the gap in these cases. Empty content gets a rectangle of the window's size at 0.
    const std::vector<Case> cases = {
        {1, 300, 560, 300, 130, 10, 300, 550, {0, -10, 0, 10}},    // four items of 130 + 10
        {1, 300, 560, 300, 130, 10, 300, 690, {0, -130, 0, 130}},  // five
        {2, 940, 460, 306, 417, 10, 938, 417, {-10, 0, 10, 0}},    // three columns of 306 + 10
        {1, 300, 560, 300, 130, 10, 0, 0, {0, 0, 300, 560}},       // nothing in it
        {2, 300, 560, 300, 130, 10, 0, 0, {0, 0, 300, 560}},
        {3, 300, 300, 100, 100, 10, 800, 900, {-500, -600, 500, 600}},
    };
    for (const auto& c : cases) {
        auto box = std::make_shared<Container>(block(c.contentW, c.contentH), c.winW, c.winH, c.dir, c.itemW, c.itemH,
                                               c.gap, c.gap);
        EXPECT_EQ(box->range(), c.range) << c.dir << " " << c.contentW << "x" << c.contentH;
    }
}

TEST_F(ScrollContainerTest, AFixedRangeStaysWhateverTheSizes) {
    // 77 matches no size used here (2000 - 560 would give 1440), so a recomputed range could not
    // pass for the fixed one.
    const Rectangle fixed{0, -77, 0, 77};
    auto content = block(300, 2000);
    auto box = std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, false, fixed);
    EXPECT_EQ(box->range(), fixed);
    content->graphics().drawRect(0, 0, 300, 4000);
    box->updateTargetSize();
    box->setScrollSize(300, 200);
    EXPECT_EQ(box->range(), fixed);
}

TEST_F(ScrollContainerTest, SizesAreRemeasuredOnRequestOnly) {
    auto content = block(300, 550);
    auto box = std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10);
    content->graphics().beginFill(0, 1);
    content->graphics().drawRect(0, 0, 300, 690);
    EXPECT_EQ(box->range(), (Rectangle{0, -10, 0, 10}));
    box->updateTargetSize();
    EXPECT_EQ(box->targetHeight, 690);
    EXPECT_EQ(box->range(), (Rectangle{0, -130, 0, 130}));
    // Unlike new drawing in the content, a new window size takes effect by itself: 690 - 400 =
    // 290.
    box->setScrollSize(300, 400);
    EXPECT_EQ(box->range(), (Rectangle{0, -290, 0, 290}));
}

TEST_F(ScrollContainerTest, ScrollToTheEndTakesTimeByDistance) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10));
    box->vScrollToEnd(-1);
    ASSERT_TRUE(box->getScroller().autoTween);
    // The way of 130 px is shorter than 200 px, so it takes 130 / 200 of a second.
    EXPECT_DOUBLE_EQ(box->getScroller().autoTween->duration(), 0.65);
    ui().advance(700);
    EXPECT_EQ(content->y(), -130);
}

TEST_F(ScrollContainerTest, WithoutBounceADragPastAnEndIsPinnedAtTheLimit) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, false));
    ui().mouseDown(200, 300);
    for (int i = 1; i <= 6; ++i) {
        // The third move asks for -150, past the limit of -130. The check inside the loop shows
        // that the limit holds during the drag, not just after it.
        ui().mouseMove(200 + 15 * i, 300 - 50 * i);
        ui().frame();
        EXPECT_EQ(content->x(), 0);  // a vertical window pins x
        EXPECT_GE(content->y(), -130);
    }
    EXPECT_EQ(content->y(), -130);
    ui().mouseUp(290, 0);
    for (int i = 0; i < 10; ++i) ui().frame();
    EXPECT_EQ(content->y(), -130);
}

TEST_F(ScrollContainerTest, WithBounceADragMoreThanAnItemPastTheStartThrowsBackWhilePressed) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, true));
    ui().mouseDown(200, 100);
    ui().mouseMove(200, 220);  // 120 past the start: within one item
    ui().frame();
    EXPECT_EQ(content->y(), 120);
    EXPECT_FALSE(box->getScroller().isBounceTrigger);
    ui().mouseMove(200, 240);  // 140 past
    ui().frame();
    // The item is 130 high: 120 past the start did not trigger, 140 does. The throw runs while the
    // button is down, and the later release does not cancel it.
    EXPECT_TRUE(box->getScroller().isBounceTrigger);
    EXPECT_TRUE(box->getScroller().autoTween);
    ui().mouseUp(200, 240);
    ui().advance(1000);
    EXPECT_EQ(content->y(), 0);
}

TEST_F(ScrollContainerTest, ReleasedUpToOneItemPastTheEndItThrowsBackAtTheRelease) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, true));
    ui().mouseDown(200, 300);
    ui().mouseMove(200, 50);  // to -250: 120 past the end
    ui().frame();
    EXPECT_EQ(content->y(), -250);
    EXPECT_FALSE(box->getScroller().isBounceTrigger);
    ui().mouseUp(200, 50);
    // Set by the release itself, before any further frame runs.
    EXPECT_TRUE(box->getScroller().isBounceTrigger);
    ui().advance(1000);
    EXPECT_EQ(content->y(), -130);
}

TEST_F(ScrollContainerTest, AGlideEndingWithinOneItemPastTheStartStaysThere) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, true));
    content->setY(-130);
    ui().mouseDown(200, 100);
    for (int i = 1; i <= 4; ++i) {
        ui().mouseMove(200, 100 + 25 * i);
        ui().frame();
    }
    ui().mouseUp(200, 200);
    EXPECT_EQ(content->y(), -30);
    ASSERT_TRUE(box->getScroller().gestureScrollVelocity);
    EXPECT_EQ(box->getScroller().gestureScrollVelocity->y, 40);
    for (int i = 0; i < 30; ++i) ui().frame();
    EXPECT_EQ(content->y(), 120);  // 40 + 34 + 28 + 22 + 16 + 10 on, then the speed 4 is below 6
    EXPECT_FALSE(box->getScroller().gestureScrollVelocity);
    // The glide stops 120 past the start, less than the item's 130, and no tween brings it back.
    // Thirty frames are far more than its six steps, so a late return would show.
    EXPECT_FALSE(box->getScroller().autoTween);
}

TEST_F(ScrollContainerTest, EdgesAreAnnouncedAsScrollEndEvents) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10));
    std::vector<std::vector<bool>> events;
    auto l = platform::listener([&](platform::Event& e) {
        auto* d = e.as<CDisplayEvent>();
        ASSERT_NE(d, nullptr);
        events.push_back({d->scrollArriveLeft, d->scrollArriveRight, d->scrollArriveTop, d->scrollArriveBottom});
    });
    box->addEventListener(CDisplayEvent::SCROLL_END, l);
    box->vScrollToEnd(-1, 300);
    ui().advance(400);
    ASSERT_FALSE(events.empty());
    // The flags name the limits of the position, not the ends of the content: at y -130, the top
    // of the range, the content's last item is in view and top is set. Left and right are both set
    // because the x range has no width.
    EXPECT_EQ(events.back(), (std::vector<bool>{true, true, true, false}));
    const size_t n = events.size();
    box->vScrollToEnd(1, 300);
    ui().advance(400);
    ASSERT_GT(events.size(), n);
    EXPECT_EQ(events.back(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(ScrollContainerTest, DestroyEndsScrollingForGood) {
    auto content = block(300, 690);
    auto box = put(std::make_shared<Container>(content, 300, 560, 1, 300, 130, 10, 10, true));
    box->vScrollToEnd(-1);
    ui().advance(100);
    box->destroy();
    const double y = content->y();
    ui().advance(1000);
    EXPECT_EQ(content->y(), y);
    ui().dragAt(200, 300, 0, -200, 5);
    EXPECT_EQ(content->y(), y);
    // destroy stops the scrolling but leaves the container in its parent.
    EXPECT_EQ(box->parent(), &QCpuRootNode::o().normalLayer());
}

}  // namespace
