// The movie's clock: its work runs with the stage's frames, and clearing it stops only the movie's work.
#include <gtest/gtest.h>

#include "game/ui/battleMovie/BattleMovieClock.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/TweenLib.h"
#include "support/GpuStageTest.h"

namespace zentrove::test {
namespace {

// Work left in the movie's clock or in TweenLib would run on into the next test, so both are
// emptied here, before the base fixture takes its turn.
class BattleMovieClockTest : public GpuStageTest {
protected:
    void TearDown() override {
        BattleMovieClock::clear();
        platform::TweenLib::killAll();
        GpuStageTest::TearDown();
    }
};

TEST_F(BattleMovieClockTest, RunsOnTheStageLinearByDefault) {
    auto q = std::make_shared<platform::gpu::Quad>(10, 10);
    int calls = 0;
    BattleMovieClock::tween(q, 1, {.props = {{"x", 300}}});
    BattleMovieClock::delayedCall(0.5, [&] { ++calls; });
    // The elapsed time need not be zero when a test begins, so the checks work on the difference.
    const double start = BattleMovieClock::juggler().elapsedTime();
    for (int i = 0; i < 10; ++i) frame();
    const double t = BattleMovieClock::juggler().elapsedTime() - start;
    EXPECT_NEAR(t, 10.0 / 30, 1e-6);
    // Ten frames are a third of a second, so x stands near 100. The call due at 0.5 s comes in the
    // second ten.
    EXPECT_NEAR(q->x(), 300 * t, 1e-6);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(calls, 1);
    // Attaching again adds nothing: the clock runs once per frame.
    BattleMovieClock::attach();
    BattleMovieClock::attach();
    const double before = BattleMovieClock::juggler().elapsedTime();
    frame();
    // A second attachment that counted would make one frame advance the clock by 2/30.
    EXPECT_NEAR(BattleMovieClock::juggler().elapsedTime() - before, 1.0 / 30, 1e-6);
}

TEST_F(BattleMovieClockTest, ClearStopsOnlyTheMoviesWork) {
    auto movie = std::make_shared<platform::gpu::Quad>(10, 10);
    auto app = std::make_shared<platform::gpu::Quad>(10, 10);
    auto stage = std::make_shared<platform::gpu::Quad>(10, 10);
    int movieCalls = 0, appCalls = 0;
    BattleMovieClock::tween(movie, 1, {.props = {{"x", 300}}});
    BattleMovieClock::delayedCall(0.2, [&] { ++movieCalls; });
    platform::TweenLib::to(app, 1, {.props = {{"x", 300}}});
    platform::TweenLib::delayedCall(0.2, [&] { ++appCalls; });
    gpu->juggler().tween(stage, 1, {.props = {{"x", 300}}});
    frame();
    // One frame of a one-second tween to 300 puts x near 10; that value must then stay frozen.
    const double movieAt = movie->x();
    EXPECT_GT(movieAt, 0);
    BattleMovieClock::clear();
    // Forty frames are 1.33 s, longer than the one-second tweens and the 0.2 s calls, so whatever
    // was not cleared has finished.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_DOUBLE_EQ(movie->x(), movieAt);
    EXPECT_EQ(movieCalls, 0);
    EXPECT_DOUBLE_EQ(app->x(), 300);
    EXPECT_EQ(appCalls, 1);
    EXPECT_DOUBLE_EQ(stage->x(), 300);
    // Still the movie's clock afterwards: new work runs.
    BattleMovieClock::tween(movie, 0.1, {.props = {{"x", 0}}});
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_DOUBLE_EQ(movie->x(), 0);
}

}  // namespace
}  // namespace zentrove::test
