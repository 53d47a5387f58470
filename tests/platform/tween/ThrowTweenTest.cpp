/*
 * Checks ThrowTween in two stages. plan() is plain arithmetic: from a start, a velocity, a
 * resistance and a range it gives the resting place and the duration, so it is tested without a
 * clock. start() makes a running tween of such a throw, and the fixture's clock shows its motion,
 * its callbacks and how it yields to another tween. Velocities are in units per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/TestBox.h"
#include "platform/tween/ThrowTween.h"
#include "platform/tween/TweenLib.h"
#include "support/TestRuntime.h"

namespace zentrove::platform {
namespace {

using testing::makeBox;

class ThrowTweenTest : public zentrove::test::TestRuntime {};

TEST(ThrowTweenPlan, LandsInRangeWithinTheShortestAndLongestDuration) {
    struct Case {
        double start, velocity, resistance, min, max;
        double end;  // where it must rest
    };
    // Without the range a throw travels velocity * velocity / (2 * resistance) in the direction of
    // the velocity; the result is then held between min and max. The last row would fly 300 * 300
    // / 2 = 45000 units and stops at 0. The first two rows have no resistance either, so 0 / 0
    // must not end up in the result.
    const std::vector<Case> cases = {
        {0, 0, 0, -500, 0, 0},           // no speed: stays
        {-50, 0, 0, -500, 0, -50},       // no speed inside the range: stays
        {60, 10, 5, -500, 0, 0},         // beyond the end, thrown further out: back on the limit
        {-600, -20, 10, -500, 0, -500},  // beyond the other end
        {-100, 40, 20, -500, 0, -60},    // free flight: 40 * 40 / (2 * 20) = 40 on
        {-100, -40, 20, -500, 0, -140}, {-10, 300, 1, -500, 0, 0},  // a long flight cut by the range
    };
    for (const auto& c : cases) {
        ThrowVars v;
        v.property = "x";
        v.velocity = c.velocity;
        v.resistance = c.resistance;
        v.min = c.min;
        v.max = c.max;
        const auto p = ThrowTween::plan(c.start, v);
        // Both values are printed with a failure and so name the row.
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.velocity);
        EXPECT_DOUBLE_EQ(p.end, c.end);
        EXPECT_GE(p.seconds, 0.3);
        EXPECT_LE(p.seconds, 0.8);
    }
}

// A velocity that is no number counts as no speed: the target stays at -20, inside the range, and
// the throw takes the shortest time.
TEST(ThrowTweenPlan, BadNumbersGiveAStillThrow) {
    ThrowVars v;
    v.property = "x";
    v.velocity = std::nan("");
    v.resistance = INFINITY;
    v.min = -100;
    v.max = 0;
    const auto p = ThrowTween::plan(-20, v);
    EXPECT_EQ(p.end, -20);
    EXPECT_EQ(p.seconds, 0.3);
}

TEST_F(ThrowTweenTest, StartsAtTheGivenVelocityAndSlowsDown) {
    auto box = makeBox(-200);
    ThrowVars v;
    v.property = "x";
    v.velocity = 100;
    v.resistance = 400;  // free flight: 100 * 100 / (2 * 400) = 12.5 further
    v.min = -500;
    v.max = 0;
    auto t = ThrowTween::start(box, v);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->endValue("x").value_or(0), -187.5, 1e-9);
    // Solving 100 = 5 * 12.5 / seconds gives 0.625 s. That lies between the limits, so the throw
    // can keep the velocity it was given.
    EXPECT_GE(t->duration(), 0.3);
    EXPECT_LE(t->duration(), 0.8);
    // The quintic ease-out leaves at 5 times the mean speed.
    EXPECT_NEAR(5 * 12.5 / t->duration(), 100, 0.01);
    double last = box->x();
    // Larger than any step here, so the first step has nothing to be compared with.
    double lastStep = 1e9;
    // Six steps make 0.6 s, just short of the 0.625 s of the flight, so each step falls within the
    // motion.
    for (int i = 0; i < 6; ++i) {
        advance(100);
        const double step = box->x() - last;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, lastStep + 1e-9);  // slows down all the way
        lastStep = step;
        last = box->x();
    }
    advance(1000);
    EXPECT_EQ(box->x(), -187.5);
}

// The box starts beyond max without speed, which gives the shortest throw: from 30 back to 0 in
// 0.3 s.
TEST_F(ThrowTweenTest, UpdatesOnEveryFrameAndCompletesOnceAtTheDuration) {
    auto box = makeBox(30);
    int updates = 0, completes = 0;
    ThrowVars v;
    v.property = "x";
    v.velocity = 0;
    v.min = -100;
    v.max = 0;
    v.onUpdate = [&] { ++updates; };
    v.onComplete = [&] { ++completes; };
    auto t = ThrowTween::start(box, v);
    EXPECT_EQ(box->x(), 30);
    EXPECT_EQ(t->duration(), 0.3);
    advance(150);
    EXPECT_GT(updates, 0);
    EXPECT_EQ(completes, 0);
    // Remembered to show that the second half, with its last frame, brings updates too.
    const int halfway = updates;
    advance(150);
    EXPECT_EQ(completes, 1);
    EXPECT_GT(updates, halfway);
    EXPECT_EQ(box->x(), 0);  // no speed, but brought back into the range
    const int atEnd = updates;
    advance(500);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, atEnd);
}

// Left alone, the throw would come to rest 50 * 50 / (2 * 25) = 50 further, at -250. Ending at
// -400 shows that the other tween won.
TEST_F(ThrowTweenTest, AnotherTweenOfThePropertyTakesTheThrowOver) {
    auto box = makeBox(-300);
    int completes = 0;
    ThrowVars v;
    v.property = "x";
    v.velocity = 50;
    v.resistance = 25;
    v.min = -500;
    v.max = 0;
    v.onComplete = [&] { ++completes; };
    ThrowTween::start(box, v);
    advance(100);
    TweenLib::to(box, 0.2, {.props = {{"x", -400}}});
    advance(100);
    advance(300);
    EXPECT_EQ(box->x(), -400);
    // Runs past the longest duration a throw can have, 0.8 s, so a throw still alive would show
    // itself by moving x or by completing.
    advance(1000);
    EXPECT_EQ(box->x(), -400);
    EXPECT_EQ(completes, 0);  // taken over: no completion
}

}  // namespace
}  // namespace zentrove::platform
