/*
 * Checks Juggler, which advances tweens, delayed calls and other animatables, without a runtime:
 * each test passes in the seconds itself through advanceTime. Most cases concern what happens when
 * the set of animatables changes while a pass is running, and Probe exists to cause such changes
 * and to count who was advanced. The others cover tweens of a box, calls after a delay, jugglers
 * inside jugglers, and time steps that are not usable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Juggler.h"
#include "platform/tween/TestBox.h"

namespace zentrove::platform {
namespace {

using testing::makeBox;

// Records the time it was given and may act on the juggler while it runs.
class Probe : public Animatable {
public:
    // Counts before acting, so an action that looks at passes already sees the current pass as
    // counted.
    void advanceTime(double seconds) override {
        ++passes;
        total += seconds;
        if (action) action();
    }
    // False until a test sets done, so a probe stays in the juggler until it is removed or purged.
    bool isComplete() const override { return done; }

    int passes = 0;
    double total = 0;
    bool done = false;
    // May be left empty; the probe then only counts.
    std::function<void()> action;
};

TEST(JugglerTest, NothingMovesUntilItIsAdvanced) {
    Juggler j;
    auto box = makeBox();
    j.tween(box, 1.0, {.props = {{"x", 100}}});
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(j.elapsedTime(), 0);
    j.advanceTime(0.25);
    EXPECT_NEAR(box->x(), 25, 1e-9);  // linear unless told otherwise
    EXPECT_NEAR(j.elapsedTime(), 0.25, 1e-12);
}

TEST(JugglerTest, LetsGoOfWhatIsComplete) {
    Juggler j;
    auto box = makeBox();
    int completes = 0;
    auto t = j.tween(box, 0.5, {.props = {{"y", 4}}, .ease = Ease::sineOut, .onComplete = [&] { ++completes; }});
    EXPECT_TRUE(j.contains(t.get()));
    EXPECT_TRUE(j.containsTweens(box.get()));
    // The step reaches the duration exactly: the end value, the callback and the release all
    // belong to this one pass.
    j.advanceTime(0.5);
    EXPECT_EQ(box->y(), 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(j.contains(t.get()));
    EXPECT_EQ(j.size(), 0u);
    EXPECT_FALSE(j.containsTweens(box.get()));
}

// A second entry for the same object would advance it twice in a pass and make it run at double
// speed.
TEST(JugglerTest, AddingTwiceKeepsOne) {
    Juggler j;
    auto p = std::make_shared<Probe>();
    j.add(p);
    j.add(p);
    j.advanceTime(0.1);
    EXPECT_EQ(p->passes, 1);
    EXPECT_EQ(j.size(), 1u);
}

TEST(JugglerTest, AddedDuringAPassStartsWithTheNextPass) {
    Juggler j;
    auto adder = std::make_shared<Probe>();
    auto added = std::make_shared<Probe>();
    adder->action = [&] {
        // Limited to the first pass, so the second pass runs with the set unchanged.
        if (adder->passes == 1) j.add(added);
    };
    j.add(adder);
    j.advanceTime(0.1);
    EXPECT_TRUE(j.contains(added.get()));
    EXPECT_EQ(added->passes, 0);
    j.advanceTime(0.2);
    EXPECT_EQ(added->passes, 1);
    // Only the second step of 0.2 counts; the 0.1 of the pass in which it was added is not made up
    // for.
    EXPECT_DOUBLE_EQ(added->total, 0.2);
}

// Animatables are advanced in the order they were added, so first removes second before its turn
// has come. The shared pointers in the test keep the probes alive after their removal.
TEST(JugglerTest, RemovedDuringAPassIsNotAdvancedLaterInIt) {
    Juggler j;
    auto first = std::make_shared<Probe>();
    auto second = std::make_shared<Probe>();
    auto third = std::make_shared<Probe>();
    first->action = [&] { j.remove(second.get()); };
    third->action = [&] { j.remove(third.get()); };  // itself
    j.add(first);
    j.add(second);
    j.add(third);
    j.advanceTime(0.1);
    EXPECT_EQ(first->passes, 1);
    EXPECT_EQ(second->passes, 0);
    EXPECT_EQ(third->passes, 1);
    EXPECT_FALSE(j.contains(second.get()));
    EXPECT_FALSE(j.contains(third.get()));
    j.advanceTime(0.1);
    // In this pass first asks again for the removal of second, which is long gone; that changes
    // nothing.
    EXPECT_EQ(first->passes, 2);
    EXPECT_EQ(j.size(), 1u);
}

// The tween was added ahead of the purger, so it still moves in the first pass: half of 10 is 5.
// Then the purge ends the pass for whatever comes after it.
TEST(JugglerTest, PurgeDuringAPassStopsIt) {
    Juggler j;
    auto box = makeBox();
    auto purger = std::make_shared<Probe>();
    auto after = std::make_shared<Probe>();
    auto lateAdd = std::make_shared<Probe>();
    purger->action = [&] {
        j.purge();
        j.add(lateAdd);  // added after the purge: waits for the next pass
    };
    auto t = j.tween(box, 1.0, {.props = {{"x", 10}}});
    j.add(purger);
    j.add(after);
    j.advanceTime(0.5);
    EXPECT_EQ(after->passes, 0);
    EXPECT_EQ(lateAdd->passes, 0);
    EXPECT_TRUE(t->isComplete());  // killed by the purge
    // Only lateAdd is left; the purger threw itself out as well.
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(0.5);
    EXPECT_EQ(lateAdd->passes, 1);
    EXPECT_NEAR(box->x(), 5, 1e-9);  // the purged tween moved no further
}

TEST(JugglerTest, RemoveTweensTakesOnlyThatTargetsTweens) {
    Juggler j;
    auto a = makeBox();
    auto b = makeBox();
    int calls = 0;
    auto ta1 = j.tween(a, 1.0, {.props = {{"x", 10}}, .onComplete = [&] { ++calls; }});
    auto ta2 = j.tween(a, 1.0, {.props = {{"y", 10}}, .onComplete = [&] { ++calls; }});
    auto tb = j.tween(b, 1.0, {.props = {{"x", 10}}});
    j.advanceTime(0.5);
    j.removeTweens(a.get());
    EXPECT_TRUE(ta1->isComplete());
    EXPECT_TRUE(ta2->isComplete());
    EXPECT_FALSE(j.containsTweens(a.get()));
    EXPECT_TRUE(j.containsTweens(b.get()));
    // The tween of b gets its second half and lands on 10, while both tweens of a stay at the 5
    // they had reached.
    j.advanceTime(0.5);
    EXPECT_NEAR(a->x(), 5, 1e-9);
    EXPECT_NEAR(a->y(), 5, 1e-9);
    EXPECT_EQ(b->x(), 10);
    EXPECT_EQ(calls, 0);
}

// Calls due in the same pass run in the order they were added, which is why "a" comes before the
// third "r" at 0.3 s.
TEST(JugglerTest, DelayedCallsFireOnTheirTime) {
    Juggler j;
    std::vector<std::string> seen;
    j.delayedCall(0.3, [&] { seen.push_back("a"); });
    j.delayedCall(0, [&] { seen.push_back("now"); });    // on the next advance
    j.delayedCall(-1, [&] { seen.push_back("late"); });  // likewise
    auto thrice = j.delayedCall(0.1, [&] { seen.push_back("r"); });
    // Three calls in all, at 0.1, 0.2 and 0.3 s. Setting this after the call was made is in time,
    // since nothing fires before the next advance.
    thrice->setRepeatCount(3);
    j.advanceTime(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "late", "r"}));
    j.advanceTime(0.1);
    j.advanceTime(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "late", "r", "r", "a", "r"}));
    // A long step afterwards brings no further call: the repeats are used up.
    j.advanceTime(1);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(j.size(), 0u);
}

TEST(JugglerTest, DelayedCallKilledBeforeItsTimeNeverCalls) {
    Juggler j;
    int calls = 0;
    auto call = j.delayedCall(0.5, [&] { ++calls; });
    j.advanceTime(0.4);
    call->kill();
    // 0.8 s have passed in all, well beyond the 0.5 s at which it would have fired.
    j.advanceTime(0.4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(j.contains(call.get()));
}

TEST(JugglerTest, RemoveDelayedCallsLeavesTweens) {
    Juggler j;
    auto box = makeBox();
    int calls = 0;
    j.delayedCall(0.1, [&] { ++calls; });
    j.tween(box, 0.2, {.props = {{"x", 2}}});
    j.removeDelayedCalls();
    j.advanceTime(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->x(), 2);
}

// A Juggler is itself an animatable, so it can be added to another one and receives the parent's
// time steps as its own.
TEST(JugglerTest, NestedJugglerMovesWithItsParent) {
    Juggler parent;
    auto child = std::make_shared<Juggler>();
    auto box = makeBox();
    child->tween(box, 1.0, {.props = {{"x", 10}}});
    parent.add(child);
    parent.advanceTime(0.5);
    EXPECT_NEAR(box->x(), 5, 1e-9);
    EXPECT_NEAR(child->elapsedTime(), 0.5, 1e-12);
    // Removing the child does not purge it; its tween stays where it is and simply gets no more
    // time.
    parent.remove(child.get());
    parent.advanceTime(0.5);  // no longer advanced: frozen
    EXPECT_NEAR(box->x(), 5, 1e-9);
}

TEST(JugglerTest, TweenOfADeadTargetIsDroppedQuietly) {
    Juggler j;
    auto box = makeBox();
    int calls = 0;
    j.tween(box, 1.0, {.props = {{"x", 10}}, .onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    // The box's last owner goes here, since the tween does not keep its target alive.
    box.reset();
    j.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(j.size(), 0u);
}

TEST(JugglerTest, BadTimeStepsCountAsNoTime) {
    Juggler j;
    auto box = makeBox();
    j.tween(box, 1.0, {.props = {{"x", 10}}});
    j.advanceTime(-5);
    // A NaN added to the elapsed time would make every later sum NaN as well, so it has to be
    // dropped on entry.
    j.advanceTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(j.elapsedTime(), 0);
    j.advanceTime(0.5);
    EXPECT_NEAR(box->x(), 5, 1e-9);
}

}  // namespace
}  // namespace zentrove::platform
