// The number scroll of the battle's figures: F = 12 / speed frame events,
// frame k showing from + (to - from) / F x k, the last one exactly the target,
// one end action; a stopped or destroyed scroll says nothing more.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/ui/battle/NumberScroll.h"
#include "platform/EventDispatcher.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove::test {
namespace {

using platform::display::DisplayEvents;

struct ScrollCase {
    double speed;
    int frames;
    double from, to;
};

TEST(NumberScroll, EachFrameShowsItsShareAndTheLastIsTheTarget) {
    const ScrollCase cases[] = {
        {1, 12, 12, 9}, {1.5, 8, 12, 9},  {2, 6, 12, 9}, {1, 12, 0, 7},
        {2, 6, 5, 5},   {1.5, 8, 3, 100}, {0, 12, 1, 2},  // a speed that is no speed counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.from << " to " << c.to);
        const int frames = NumberScroll::framesAt(12, c.speed);
        ASSERT_EQ(frames, c.frames);
        platform::EventDispatcher source;
        std::vector<double> shown;
        int ends = 0;
        NumberScroll scroll(
            source, frames, c.from, c.to, [&](double v) { shown.push_back(v); }, [&] { ++ends; });
        EXPECT_TRUE(shown.empty()) << "nothing before the first frame";
        for (int i = 0; i < c.frames + 5; ++i) source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
        ASSERT_EQ(static_cast<int>(shown.size()), c.frames);
        for (int k = 1; k < c.frames; ++k)
            EXPECT_NEAR(shown[k - 1], c.from + (c.to - c.from) / c.frames * k, 1e-9) << "frame " << k;
        EXPECT_EQ(shown.back(), c.to) << "exactly the target";
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(scroll.running());
    }
}

TEST(NumberScroll, StoppedOrDestroyedEndsWithoutItsEndAction) {
    platform::EventDispatcher source;
    int frames = 0, ends = 0;
    auto scroll = std::make_unique<NumberScroll>(
        source, 6, 0, 6, [&](double) { ++frames; }, [&] { ++ends; });
    source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
    scroll->stop();
    for (int i = 0; i < 10; ++i) source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ends, 0);

    scroll = std::make_unique<NumberScroll>(
        source, 6, 0, 6, [&](double) { ++frames; }, [&] { ++ends; });
    source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
    scroll.reset();
    for (int i = 0; i < 10; ++i) source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(ends, 0);
}

// The end action may drop the scroll that calls it (a view clearing its list).
TEST(NumberScroll, AnEndActionThatDropsItsScrollIsSafe) {
    platform::EventDispatcher source;
    std::unique_ptr<NumberScroll> scroll;
    int ends = 0;
    scroll = std::make_unique<NumberScroll>(
        source, 2, 0, 1, [](double) {},
        [&] {
            ++ends;
            scroll.reset();
        });
    for (int i = 0; i < 4; ++i) source.dispatchEventWith(DisplayEvents::ENTER_FRAME);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scroll);
}

}  // namespace
}  // namespace zentrove::test
