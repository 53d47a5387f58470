/*
 * Checks a single Tween, advanced by hand with advanceTime in seconds, without juggler or clock. A
 * tween first uses up its delay, then reports its start, reads the start values and from there on
 * moves the properties of its target by the eased share of its time. Callbacks follow once the
 * values of the frame are set. The later tests cover targets that vanish, kills and releases from
 * inside a callback, repeats, properties that cannot be moved, and playing again after a reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TestBox.h"
#include "platform/tween/Tween.h"

namespace zentrove::platform {
namespace {

using testing::makeBox;
using testing::TestBox;

// Advances by equal frames, at 60 per second unless told otherwise.
void step(Tween& t, int frames, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) t.advanceTime(dt);
}

TEST(TweenTest, ReachesExactEndValuesAfterItsFramesAndCompletesOnce) {
    auto box = makeBox(0.1, 7);
    auto t = std::make_shared<Tween>(box, 0.5);
    int completes = 0;
    t->animate("x", 0.3).animate("y", -3).onComplete([&] { ++completes; });
    step(*t, 29);  // 29/60 s: not there yet
    EXPECT_FALSE(t->isComplete());
    EXPECT_LT(box->x(), 0.3);
    step(*t, 1);  // the 30th frame: sixtieths summed in floating point still land on 0.5 s
    EXPECT_TRUE(t->isComplete());
    // Compared exactly, not with a tolerance: on the last frame the target must get the end value
    // itself, without a rounding error from the way there.
    EXPECT_EQ(box->x(), 0.3);
    EXPECT_EQ(box->y(), -3);
    EXPECT_EQ(completes, 1);
    // Time given after the end is ignored.
    step(*t, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(box->x(), 0.3);
}

TEST(TweenTest, EasedValuesInBetween) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 1.0, Ease::quadOut);
    t->animate("x", 200);
    t->advanceTime(0.5);
    EXPECT_NEAR(box->x(), 150, 1e-9);
    // ratio() is the plain share of time, progress() the eased one: 1 - 0.5 * 0.5 = 0.75, and 0.75
    // of 200 is 150.
    EXPECT_NEAR(t->ratio(), 0.5, 1e-12);
    EXPECT_NEAR(t->progress(), 0.75, 1e-12);
}

TEST(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto box = makeBox(0, 0);
    auto t = std::make_shared<Tween>(box, 0.4);
    int starts = 0;
    t->animate("y", 0).setDelay(0.2).onStart([&] { ++starts; });
    box->setY(-640);  // placed after the tween was made, as a subclass does before the entry
    t->advanceTime(0.1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(box->y(), -640);
    t->advanceTime(0.1);  // the delay is over: starts from -640
    EXPECT_EQ(starts, 1);
    // The time up to here went into the delay, so the tween has started but not moved.
    EXPECT_EQ(box->y(), -640);
    t->advanceTime(0.2);
    EXPECT_NEAR(box->y(), -320, 1e-9);
    t->advanceTime(0.2);
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(starts, 1);
}

TEST(TweenTest, OnStartMayPlaceTheTargetBeforeItsValuesAreRead) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.1);
    t->animate("alpha", 0).setDelay(0.1333).onStart([&] { box->setAlpha(0.8); });
    t->advanceTime(0.1333);
    EXPECT_EQ(box->alpha(), 0.8);
    t->advanceTime(0.05);
    // Half of the way from 0.8 to 0. Had the start value been read before onStart, it would be 1
    // and this would be 0.5.
    EXPECT_NEAR(box->alpha(), 0.4, 1e-9);
}

// y is added after x, so a callback made between the two would see a new x beside an old y. The
// last frame calls onUpdate as well, with the end values.
TEST(TweenTest, CallbacksComeAfterAllPropertiesOfTheFrameAreSet) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.2);
    std::vector<std::pair<double, double>> seenInUpdate;
    std::pair<double, double> seenInComplete;
    t->animate("x", 10).animate("y", 20);
    t->onUpdate([&] { seenInUpdate.emplace_back(box->x(), box->y()); });
    t->onComplete([&] { seenInComplete = {box->x(), box->y()}; });
    t->advanceTime(0.1);
    t->advanceTime(0.1);
    ASSERT_EQ(seenInUpdate.size(), 2u);
    EXPECT_NEAR(seenInUpdate[0].first, 5, 1e-9);
    EXPECT_NEAR(seenInUpdate[0].second, 10, 1e-9);
    EXPECT_EQ(seenInUpdate[1], std::make_pair(10.0, 20.0));
    EXPECT_EQ(seenInComplete, std::make_pair(10.0, 20.0));
}

TEST(TweenTest, DeadTargetEndsTheTweenWithoutCallbacks) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 1.0);
    int calls = 0;
    t->animate("x", 100).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    t->advanceTime(0.5);
    // The one update from the frame in which the box was still alive.
    EXPECT_EQ(calls, 1);
    box.reset();
    t->advanceTime(0.6);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(calls, 1);
    // The tween does not own its target, so resetting the box really destroys it.
    EXPECT_EQ(t->target(), nullptr);
}

TEST(TweenTest, KilledFromItsOwnUpdateStopsAtOnce) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.2);
    int completes = 0;
    Tween* self = t.get();
    t->animate("x", 100).onUpdate([&] { self->kill(); }).onComplete([&] { ++completes; });
    t->advanceTime(0.1);
    const double where = box->x();
    EXPECT_NEAR(where, 50, 1e-9);
    t->advanceTime(0.2);
    // A killed tween reports itself as complete, so whoever advances it can let it go, but
    // onComplete is not called.
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(box->x(), where);
}

TEST(TweenTest, ReleasingItsLastOwnerFromACallbackIsSafe) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.1);
    std::shared_ptr<Tween>* holder = &t;
    bool completed = false;
    t->animate("x", 5).onComplete([&] {
        holder->reset();  // the only owner goes while the tween is still calling back
        completed = true;
    });
    // The call goes through a raw pointer because t is emptied while it runs. Afterwards raw
    // points to a destroyed tween, so the checks use only t and the box.
    Tween* raw = t.get();
    raw->advanceTime(0.1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(box->x(), 5);
}

TEST(TweenTest, ReversedRepeatPlaysForwardThenBack) {
    auto box = makeBox(0, 0);
    auto t = std::make_shared<Tween>(box, 0.5, Ease::cubicIn);
    int repeats = 0, completes = 0;
    // The count is the number of passes, not of extra ones: one forward and one back. onRepeat
    // therefore comes once, between them, and onComplete after the second.
    t->animate("y", 30).setRepeatCount(2).setReverse(true);
    t->onRepeat([&] { ++repeats; }).onComplete([&] { ++completes; });
    t->advanceTime(0.25);
    EXPECT_NEAR(box->y(), 30 * 0.125, 1e-9);
    t->advanceTime(0.25);
    EXPECT_EQ(box->y(), 30);
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(t->isComplete());
    t->advanceTime(0.25);  // backwards along the same curve
    EXPECT_NEAR(box->y(), 30 * 0.125, 1e-9);
    t->advanceTime(0.25);
    EXPECT_EQ(box->y(), 0);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(repeats, 1);
}

TEST(TweenTest, EndlessRepeatWithRepeatDelay) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.5);
    int repeats = 0;
    // A count of 0 repeats without end. A pass of 0.5 s and a pause of 0.5 s make a round of one
    // second.
    t->animate("x", 10).setRepeatCount(0).setRepeatDelay(0.5).onRepeat([&] { ++repeats; });
    for (int i = 0; i < 10; ++i) t->advanceTime(0.25);  // 2.5 s: passes end at 0.5, 1.5, 2.5
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(t->isComplete());
    t->advanceTime(0.25);  // inside the repeat delay: stands at the start
    EXPECT_EQ(box->x(), 10);
    // Now at 3.25 s. x held 10 during the pause, which ended at 3 s; the fourth pass is half over
    // and began at 0 again.
    t->advanceTime(0.5);
    EXPECT_NEAR(box->x(), 5, 1e-9);
}

TEST(TweenTest, MissingOrReadOnlyPropertiesAreLeftAlone) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.2);
    // Names are not checked against the target here. A missing or read-only property stays in the
    // list of the tween and is passed over when values are written.
    t->animate("nothing", 5).animate("width", 100).animate("x", 8);
    // Values that are not finite are refused at once, so y and alpha do not even appear in the
    // list.
    t->animate("y", std::nan("")).animateFromTo("alpha", 0.5, std::numeric_limits<double>::infinity());
    t->advanceTime(0.2);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(box->x(), 8);
    EXPECT_EQ(box->width(), 42);
    // Naming a missing property must not create it on the target.
    EXPECT_FALSE(box->hasProperty("nothing"));
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(t->properties(), (std::vector<std::string>{"nothing", "width", "x"}));
}

TEST(TweenTest, FromToIgnoresTheCurrentValue) {
    auto box = makeBox(500);
    auto t = std::make_shared<Tween>(box, 1.0);
    t->animateFromTo("x", -90, 0);
    t->advanceTime(0.5);
    // Halfway from -90 to 0; the 500 the box had plays no part.
    EXPECT_NEAR(box->x(), -45, 1e-9);
}

TEST(TweenTest, StepGetsTheEasedShareEveryFrame) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 1.0, Ease::quadIn);
    std::vector<double> shares;
    t->setStep([&](PropertyObject& target, double eased) {
        shares.push_back(eased);
        target.setNumber("y", eased * 2);
    });
    t->advanceTime(0.5);
    t->advanceTime(0.5);
    // quadIn gives 0.25 at half time; the final share is exactly 1, so a step can rely on reaching
    // its end.
    EXPECT_EQ(shares, (std::vector<double>{0.25, 1.0}));
    EXPECT_EQ(box->y(), 2);
    EXPECT_TRUE(t->isComplete());
}

TEST(TweenTest, ZeroDurationLandsOnTheFirstAdvance) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0);
    int completes = 0;
    t->animate("x", 3).onComplete([&] { ++completes; });
    EXPECT_EQ(box->x(), 0);
    // Even a step of no time is enough, but an advance is needed: making the tween does not move
    // x.
    t->advanceTime(0);
    EXPECT_EQ(box->x(), 3);
    EXPECT_EQ(completes, 1);
}

TEST(TweenTest, ResetPlaysAgainFromWhereTheTargetStandsThen) {
    auto box = makeBox();
    auto t = std::make_shared<Tween>(box, 0.5);
    int completes = 0;
    t->animate("x", 10).onComplete([&] { ++completes; });
    t->advanceTime(0.5);
    ASSERT_TRUE(t->isComplete());
    box->setX(30);
    // Keeps the properties, the end values and the callbacks, but forgets the start values and the
    // time that has passed.
    t->reset();
    EXPECT_FALSE(t->isComplete());
    t->advanceTime(0.25);
    // Halfway from the new start 30 to 10. With the old start of 0 it would be 5.
    EXPECT_NEAR(box->x(), 20, 1e-9);
    t->advanceTime(0.25);
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(completes, 2);
}

}  // namespace
}  // namespace zentrove::platform
