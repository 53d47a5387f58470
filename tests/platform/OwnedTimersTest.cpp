/*
 * Checks timers and wrapped callbacks that belong to an owner object and stop working when it is
 * cleared or destroyed. Owners place their timers in the current runtime, and the tests move its
 * virtual clock by exact milliseconds to see what fires. The last test replaces the runtime while
 * an owner still holds an id from the old one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/OwnedTimers.h"
#include "platform/Runtime.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;

namespace {

class OwnedTimersTest : public zentrove::test::TestRuntime {};

TEST_F(OwnedTimersTest, TimersFireOnceAndRepeatUntilCancelled) {
    OwnedTimers timers;
    int once = 0, repeated = 0;
    timers.after(100, [&] { ++once; });
    auto every = timers.every(50, [&] { ++repeated; });
    EXPECT_EQ(timers.pending(), 2u);
    // At 99 ms the repeating timer has fired at 50 only; the next millisecond brings its second
    // call together with the single one.
    advance(99);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    advance(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    timers.cancel(every);
    advance(500);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    // The single timer left the count by firing, the repeating one by being cancelled.
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(OwnedTimersTest, NothingPendingRunsOnceTheOwnerIsGone) {
    int calls = 0;
    // Declared outside the block so that it can be called after its owner is gone, when it must do
    // nothing.
    std::function<void()> wrapped;
    {
        OwnedTimers timers;
        timers.after(10, [&] { ++calls; });
        timers.every(10, [&] { ++calls; });
        wrapped = timers.wrap([&] { ++calls; });
    }
    // The timers are really taken out of the runtime, not just silenced when they come due.
    EXPECT_EQ(rt().timers().size(), 0u);
    advance(100);
    wrapped();
    EXPECT_EQ(calls, 0);
}

TEST_F(OwnedTimersTest, CancelAllStopsTimersAndWrappedCallbacksButLaterOnesWork) {
    OwnedTimers timers;
    int early = 0, late = 0;
    timers.after(10, [&] { ++early; });
    auto cb = timers.wrap([&] { ++early; });
    // Affects what exists at this moment; the owner stays usable, and what it makes afterwards
    // runs.
    timers.cancelAll();
    cb();
    timers.after(10, [&] { ++late; });
    timers.wrap([&] { ++late; })();
    advance(20);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 2);
}

TEST_F(OwnedTimersTest, ATimerMayCancelItsOwnerFromInside) {
    auto timers = std::make_unique<OwnedTimers>();
    int calls = 0;
    timers->after(10, [&] {
        ++calls;
        // Destroys the owner while its own callback is running, so nothing after this may use it.
        timers.reset();
    });
    advance(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(OwnedTimersTest, CancellingAnotherOwnersIdDoesNothing) {
    OwnedTimers a, b;
    int calls = 0;
    auto id = a.after(10, [&] { ++calls; });
    // Both owners share one runtime, so an id has to be checked against the owner and not just
    // against the runtime's timers.
    b.cancel(id);
    EXPECT_FALSE(b.isActive(id));
    EXPECT_TRUE(a.isActive(id));
    advance(10);
    EXPECT_EQ(calls, 1);
}

// Ids of a runtime that is gone must not cancel the timers of the next one,
// which here lives at the very same address.
TEST(OwnedTimersRuntimeTest, IdsOfAnEarlierRuntimeLeaveTheNextRuntimesTimersAlone) {
    RuntimeOptions options;
    options.virtualClock = true;
    // An optional keeps its value in place, which puts the second runtime at the address of the
    // first.
    std::optional<Runtime> runtime;
    OwnedTimers owner;
    int theirs = 0;
    runtime.emplace(options);
    owner.after(10, [] {});
    runtime.reset();
    runtime.emplace(options);
    runtime->timers().setTimeout(10, [&] { ++theirs; });
    // The owner still remembers the timer it set in the first runtime, and must not apply that id
    // to the second one's timers.
    owner.cancelAll();
    runtime->advance(10);
    EXPECT_EQ(theirs, 1);
    runtime.reset();
}

}  // namespace
