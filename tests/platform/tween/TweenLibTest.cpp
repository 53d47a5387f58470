/*
 * Checks TweenLib, the static front through which tweens and delayed calls run on the runtime's
 * frame clock. The fixture has a virtual clock: advance() takes milliseconds and runs the frames
 * that fall into them, while durations and delays are in seconds. A tween made by a call first
 * moves on a later frame and, when it starts, takes its properties away from older tweens of the
 * same object. The tests cover this taking over, the ways to stop tweens, callbacks that change
 * the set of tweens during a pass, and the replacement of the runtime. The tweens are shared by
 * all callers, so the last test resets them itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/tween/TestBox.h"
#include "platform/tween/TweenLib.h"
#include "support/TestRuntime.h"

namespace zentrove::platform {
namespace {

using testing::makeBox;

class TweenLibTest : public zentrove::test::TestRuntime {};

TEST_F(TweenLibTest, RunsOnTheFrameClockWithQuadraticEaseOutByDefault) {
    auto box = makeBox();
    int completes = 0;
    TweenLib::to(box, 0.5, {.props = {{"x", 100}}, .onComplete = [&] { ++completes; }});
    EXPECT_EQ(box->x(), 0);  // nothing happens inside the call
    advance(300);            // the stage's frame at 0.3 s
    // Six tenths of the time have passed: 1 - 0.4 * 0.4 = 0.84 of the way.
    EXPECT_NEAR(box->x(), 84, 1e-6);
    advance(199);
    EXPECT_LT(box->x(), 100);
    EXPECT_EQ(completes, 0);
    advance(1);  // the frame at 0.5 s
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(completes, 1);
    advance(1000);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenLib::activeCount(), 0u);
}

TEST_F(TweenLibTest, TheEaseGivenIsUsed) {
    auto box = makeBox(960);
    TweenLib::to(box, 0.3, {.props = {{"x", 0}}, .ease = Ease::circOut});
    advance(100);
    // x runs down from 960 to 0, so what is left is the part of the ease still to come.
    EXPECT_NEAR(box->x(), 960 * (1 - Ease::circOut(1.0 / 3)), 1e-6);
    advance(200);
    EXPECT_EQ(box->x(), 0);
}

// At the time of the call y already equals its end value 0. Only a start value read at the end of
// the delay gives a motion, from -640.
TEST_F(TweenLibTest, DelayWaitsAndStartsFromWhereTheTargetThenIs) {
    auto box = makeBox();
    std::vector<double> startedAt;
    TweenLib::to(box, 0.4, {.props = {{"y", 0}}, .ease = Ease::linear, .delay = 0.2, .onStart = [&] {
                                startedAt.push_back(vclock().nowMillis());
                            }});
    advance(100);
    box->setY(-640);
    advance(99);
    EXPECT_EQ(box->y(), -640);
    EXPECT_TRUE(startedAt.empty());
    advance(1);
    ASSERT_EQ(startedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(startedAt[0], 200);
    advance(200);
    // 0.2 s of the 0.4 s have passed since the start at 200 ms, so half of -640 is left.
    EXPECT_NEAR(box->y(), -320, 1e-6);
    advance(200);
    EXPECT_EQ(box->y(), 0);
}

// Taking over works per property: the first tween loses x to the second but keeps y, and still
// counts as completed when y arrives.
TEST_F(TweenLibTest, ANewTweenTakesOverThePropertiesItMoves) {
    auto box = makeBox();
    int firstCompletes = 0, secondCompletes = 0;
    auto first = TweenLib::to(
        box, 1.0, {.props = {{"x", 100}, {"y", 100}}, .ease = Ease::linear, .onComplete = [&] { ++firstCompletes; }});
    advance(300);
    auto second = TweenLib::to(
        box, 0.5, {.props = {{"x", -100}}, .ease = Ease::linear, .onComplete = [&] { ++secondCompletes; }});
    // Lets the second tween start, which is when x changes hands.
    advance(200);
    EXPECT_FALSE(first->animates("x"));
    EXPECT_TRUE(first->animates("y"));
    advance(500);  // 1 s: the first ends with its remaining y
    EXPECT_EQ(box->x(), -100);
    EXPECT_EQ(box->y(), 100);
    EXPECT_EQ(firstCompletes, 1);
    EXPECT_EQ(secondCompletes, 1);
}

TEST_F(TweenLibTest, ATweenLeftWithNoPropertyEndsWithoutCompleting) {
    auto box = makeBox();
    int firstCompletes = 0;
    auto first = TweenLib::to(box, 1.0, {.props = {{"x", 100}}, .onComplete = [&] { ++firstCompletes; }});
    advance(500);
    // The second tween aims at where x already stands, so any later change of x could only come
    // from the first.
    const double reached = box->x();
    TweenLib::to(box, 0.5, {.props = {{"x", reached}}});
    advance(34);  // the next frame
    // isComplete() tells that a tween has ended, not that it arrived: onComplete stays silent
    // here.
    EXPECT_TRUE(first->isComplete());
    advance(1000);
    EXPECT_EQ(firstCompletes, 0);
    EXPECT_EQ(box->x(), reached);
}

// Both tweens move a property called x, but of different boxes. The first must therefore run its
// full second, and the second ends 100 ms after it.
TEST_F(TweenLibTest, TakeOverLeavesOtherObjectsAlone) {
    auto a = makeBox();
    auto b = makeBox();
    TweenLib::to(a, 1.0, {.props = {{"x", 100}}, .ease = Ease::linear});
    advance(100);
    TweenLib::to(b, 1.0, {.props = {{"x", 50}}, .ease = Ease::linear});
    advance(900);
    EXPECT_EQ(a->x(), 100);
    advance(100);
    EXPECT_EQ(b->x(), 50);
}

TEST_F(TweenLibTest, ADelayedTweenOnTheSamePropertyTakesOverOnlyWhenItStarts) {
    // A hop: up, then down again after the way up has ended.
    auto box = makeBox(0, 0);
    int upDone = 0;
    TweenLib::to(box, 0.125, {.props = {{"y", -75}}, .onComplete = [&] { ++upDone; }});
    TweenLib::to(box, 0.125, {.props = {{"y", 0}}, .ease = Ease::quadIn, .delay = 0.125});
    advance(100);
    // At 0.8 of its time the way up has covered 1 - 0.2 * 0.2 = 0.96 of -75, that is -72.
    EXPECT_LT(box->y(), -50);  // the waiting tween has not taken y yet
    advance(34);               // the frame at 133 ms ends the way up and starts the way down
    EXPECT_EQ(upDone, 1);
    // The frame comes about 8.3 ms after the delay. Even if the way down has used that time
    // already, quadIn has moved it by only (8.3 / 125) squared times 75, about 0.33.
    EXPECT_NEAR(box->y(), -75, 0.5);
    advance(200);
    EXPECT_EQ(box->y(), 0);
}

TEST_F(TweenLibTest, KillTweensOfStopsThatObjectsTweensSilently) {
    auto a = makeBox();
    auto b = makeBox();
    int calls = 0;
    TweenLib::to(a, 0.5, {.props = {{"x", 100}}, .onComplete = [&] { ++calls; }});
    // Still waiting for its delay when the kill comes; it must be dropped too, and its onStart
    // must not be called.
    TweenLib::to(a, 0.5, {.props = {{"y", 100}}, .delay = 0.3, .onStart = [&] { ++calls; }});
    TweenLib::to(b, 0.5, {.props = {{"x", 100}}});
    advance(200);
    EXPECT_TRUE(TweenLib::isTweening(a.get()));
    TweenLib::killTweensOf(a.get());
    EXPECT_FALSE(TweenLib::isTweening(a.get()));
    // Read after the kill, so the check below shows that not even one more frame moved x.
    const double ax = a->x();
    advance(500);
    EXPECT_EQ(a->x(), ax);
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenLibTest, ATweenMayKillTheTweensOfItsOwnTargetFromItsUpdate) {
    auto a = makeBox();
    auto b = makeBox();
    int aCompletes = 0;
    TweenLib::to(a, 0.5,
                 {.props = {{"x", 100}},
                  .onUpdate =
                      [&] {
                          // Kills the tween whose callback is running and also the y tween, which
                          // was added after it and has not had its turn in this frame.
                          if (a->x() > 50) TweenLib::killTweensOf(a.get());
                      },
                  .onComplete = [&] { ++aCompletes; }});
    TweenLib::to(a, 0.5, {.props = {{"y", 100}}});
    TweenLib::to(b, 0.5, {.props = {{"x", 100}}});
    advance(1000);
    // With the default ease, x passes 50 after about 29 % of the duration, so the kill comes well
    // before the end.
    EXPECT_GT(a->x(), 50);
    EXPECT_LT(a->x(), 100);
    EXPECT_LT(a->y(), 100);  // killed in the same frame, before its own update
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(b->x(), 100);  // later in the same pass, still advanced
}

TEST_F(TweenLibTest, HandleKillStopsOneTween) {
    auto box = makeBox();
    int completes = 0;
    auto t = TweenLib::to(box, 0.5, {.props = {{"x", 100}}, .onComplete = [&] { ++completes; }});
    advance(100);
    t->kill();
    // A second kill of the same tween has no effect.
    t->kill();
    advance(1000);
    EXPECT_LT(box->x(), 100);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenLibTest, DelayedCallsRunOnTheFrameClock) {
    std::vector<double> at;
    TweenLib::delayedCall(0.5, [&] { at.push_back(vclock().nowMillis()); });
    // Would record -1, which the time checks below would catch.
    auto killed = TweenLib::delayedCall(0.2, [&] { at.push_back(-1); });
    advance(100);
    killed->kill();
    advance(390);
    EXPECT_TRUE(at.empty());
    advance(20);  // the first frame at or after 500 ms
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(at[0], 500);
    // A delayed call can be late by less than one frame, since it is looked at only when a frame
    // runs.
    EXPECT_LT(at[0], 500 + 1000.0 / rt().frameRate());
}

// The completion starts a new tween while the juggler is in the middle of a pass. x is 10 at 200
// ms, 5 at 300 ms and 0 at 400 ms.
TEST_F(TweenLibTest, CallbacksMayStartKillAndChainTweens) {
    auto box = makeBox();
    std::vector<std::string> steps;
    TweenLib::to(box, 0.2, {.props = {{"x", 10}}, .onComplete = [&] {
                                steps.push_back("first");
                                // A chained tween on the same property, started from the completion.
                                TweenLib::to(box, 0.2, {.props = {{"x", 0}}, .ease = Ease::linear, .onComplete = [&] {
                                                            steps.push_back("second");
                                                        }});
                            }});
    advance(300);
    // The first ended at 200 ms; the chained one runs from that frame on.
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_NEAR(box->x(), 5, 1e-6);
    advance(200);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenLibTest, KillAllFromACallbackStopsEverything) {
    auto a = makeBox();
    auto b = makeBox();
    int later = 0;
    // This tween was added first, so its completion wipes out the list before the pass gets to the
    // others.
    TweenLib::to(a, 0.1, {.props = {{"x", 1}}, .onComplete = [] { TweenLib::killAll(); }});
    TweenLib::to(b, 1.0, {.props = {{"x", 100}}, .onComplete = [&] { ++later; }});
    TweenLib::delayedCall(0.5, [&] { ++later; });
    advance(100);
    EXPECT_EQ(a->x(), 1);
    // b had moved on the frames before this one, so its place is remembered rather than expected
    // to be 0.
    const double bx = b->x();
    EXPECT_EQ(TweenLib::activeCount(), 0u);
    advance(2000);
    EXPECT_EQ(b->x(), bx);
    EXPECT_EQ(later, 0);
    // Still usable afterwards.
    TweenLib::to(a, 0.1, {.props = {{"x", 2}}});
    advance(100);
    EXPECT_EQ(a->x(), 2);
}

TEST_F(TweenLibTest, DeadTargetEndsItsTweenWithoutCallbacks) {
    auto box = makeBox();
    int calls = 0;
    TweenLib::to(box, 0.5, {.props = {{"x", 100}}, .onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    advance(100);
    // The updates so far were made while the box still lived; from here on the count must not
    // grow.
    const int before = calls;
    box.reset();
    advance(1000);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(TweenLib::activeCount(), 0u);
}

// handle gets its value only when to() returns. A completion from inside that call would still
// find it null, which is what the check in the callback guards.
TEST_F(TweenLibTest, ZeroDurationIsAppliedOnTheNextFrameNotInsideTheCall) {
    auto box = makeBox(0, 0);
    int completes = 0;
    std::shared_ptr<Tween> handle;
    handle = TweenLib::to(box, 0, {.props = {{"x", 40}}, .onComplete = [&] {
                                       ++completes;
                                       EXPECT_NE(handle, nullptr);
                                   }});
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(completes, 0);
    // No time passes, but a frame runs, and that is enough for a tween without duration.
    advance(0);
    EXPECT_EQ(box->x(), 40);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenLibTest, FromToSetsTheStartAtOnce) {
    auto box = makeBox(300, 0);
    TweenLib::fromTo(box, 0.5, {{"x", -90}}, {.props = {{"x", 0}}, .ease = Ease::linear});
    EXPECT_EQ(box->x(), -90);
    box->setX(500);  // the given start holds, whatever happens before the first frame
    advance(300);
    // 0.3 s of 0.5 s are 0.6 of the way, so 0.4 of -90 is left: -36.
    EXPECT_NEAR(box->x(), -36, 1e-6);
}

TEST_F(TweenLibTest, ATweenMadeElsewhereRunsOnTheClockAndTakesOver) {
    auto box = makeBox();
    auto running = TweenLib::to(box, 1.0, {.props = {{"x", 100}}});
    advance(100);
    // A tween of one's own (as a throw would be): its own step, and it declares the x it moves.
    auto own = std::make_shared<Tween>(box, 0.5);
    // Both ways of moving are combined: the property declared with animate() is what takes x from
    // the running tween, while the step writes the eased share to y.
    own->animate("x", -20).setStep([](PropertyObject& target, double eased) { target.setNumber("y", eased); });
    // start() hands back the tween it was given, and null for null.
    EXPECT_EQ(TweenLib::start(own), own);
    advance(500);
    EXPECT_TRUE(running->isComplete());
    EXPECT_EQ(box->x(), -20);
    // The last step gets a share of exactly 1.
    EXPECT_EQ(box->y(), 1);
    EXPECT_EQ(TweenLib::start(nullptr), nullptr);
}

// A reset drops tweens and delayed calls without telling them: no callback, and x has not moved.
TEST_F(TweenLibTest, ResetDropsWhatIsPending) {
    auto box = makeBox();
    int calls = 0;
    TweenLib::to(box, 0.5, {.props = {{"x", 100}}, .onComplete = [&] { ++calls; }});
    TweenLib::delayedCall(0.1, [&] { ++calls; });
    TweenLib::reset();
    EXPECT_EQ(TweenLib::activeCount(), 0u);
    advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->x(), 0);
    TweenLib::to(box, 0.5, {.props = {{"x", 100}}});  // registers again
    advance(500);
    EXPECT_EQ(box->x(), 100);
}

// Without the fixture: runtimes made and destroyed here.
TEST(TweenLibRuntimeTest, SurvivesTheRuntimeBeingReplaced) {
    // The tweens outlive a runtime, so the test begins and ends with none of them left over.
    TweenLib::reset();
    auto box = makeBox();
    int oldCalls = 0;
    {
        RuntimeOptions options;
        options.virtualClock = true;
        Runtime first(std::move(options));
        TweenLib::to(box, 1.0, {.props = {{"x", 100}}, .onComplete = [&] { ++oldCalls; }});
        first.advance(500);
        EXPECT_GT(box->x(), 0);
    }
    // Taken after the first runtime is gone, with the tween stopped halfway and not completed.
    const double left = box->x();
    RuntimeOptions options;
    options.virtualClock = true;
    Runtime second(std::move(options));
    second.advance(100);  // far from any frame of the first: the old tween is not driven
    EXPECT_EQ(box->x(), left);
    // Moves y on purpose: a new tween of x would take x over and hide an old one that was still
    // running.
    TweenLib::to(box, 0.2, {.props = {{"y", 10}}});
    second.advance(1000);
    EXPECT_EQ(box->y(), 10);
    EXPECT_EQ(box->x(), left);  // what the first runtime drove was dropped
    EXPECT_EQ(oldCalls, 0);
    // Done while the second runtime still exists, so the next user of TweenLib starts afresh.
    TweenLib::reset();
}

}  // namespace
}  // namespace zentrove::platform
