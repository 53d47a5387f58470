/*
 * Checks the time base and the lifetime helpers that callbacks rely on. The timer tests move a
 * virtual clock by hand and then ask for one pass of due timers, so order, cancelling and
 * repetition can be tested without real waiting. The guard tests show that a wrapped callback
 * turns silent when its guard is reset or destroyed. The last test ties wall time to the same
 * virtual clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Timers.h"

using namespace zentrove::platform;

namespace {

struct TimersTest : ::testing::Test {
    VirtualClock clock;
    Timers timers{clock};
    std::vector<std::string> fired;
    // Takes an absolute time in ms, not a step. The clock refuses to go back, so calls in one test
    // must not decrease; the same time twice simply makes another pass.
    void at(int64_t ms) {
        clock.setMicros(ms * 1000);
        timers.fireDue();
    }
};

TEST_F(TimersTest, EqualDeadlinesFireInTheOrderTheyWereSet) {
    timers.setTimeout(10, [&] { fired.push_back("a"); });
    timers.setTimeout(5, [&] { fired.push_back("early"); });
    timers.setTimeout(10, [&] { fired.push_back("b"); });
    timers.setTimeout(10, [&] { fired.push_back("c"); });
    at(9);
    EXPECT_EQ(fired, std::vector<std::string>{"early"});
    at(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "a", "b", "c"}));
}

TEST_F(TimersTest, CancelInsideACallbackStopsALaterTimerOfTheSamePass) {
    TimerId second = 0;
    timers.setTimeout(10, [&] {
        fired.push_back("first");
        // second is captured by reference because its id is assigned only after this callback has
        // been set.
        timers.clearTimer(second);
    });
    second = timers.setTimeout(10, [&] { fired.push_back("second"); });
    at(10);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_FALSE(timers.isActive(second));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, ARepeatingTimerCancelsItselfFromItsCallback) {
    TimerId id = 0;
    int count = 0;
    id = timers.setInterval(10, [&] {
        // Clears the timer while its own callback is running; the ten passes below must then add
        // nothing to the count of 3.
        if (++count == 3) timers.clearTimer(id);
    });
    for (int t = 10; t <= 100; t += 10) at(t);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(timers.isActive(id));
}

TEST_F(TimersTest, ZeroDelayWaitsForTheNextPass) {
    timers.setTimeout(0, [&] {
        fired.push_back("outer");
        // Due at the same moment, yet left for the next pass; otherwise a callback that sets
        // itself again with delay 0 would never let the pass end.
        timers.setTimeout(0, [&] { fired.push_back("inner"); });
    });
    EXPECT_TRUE(fired.empty());  // never inside the call that set it
    at(0);
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    at(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimersTest, RepeatingTimerKeepsItsRhythmAndNeverBurstsAfterAStall) {
    int count = 0;
    timers.setInterval(10, [&] { ++count; });
    at(10);
    at(20);
    EXPECT_EQ(count, 2);
    at(95);  // a long stall fires once, not seven times
    EXPECT_EQ(count, 3);
    // The next deadline counts from the late pass, 95 + 10 = 105 ms, and not from the missed ones
    // at 30, 40 and so on.
    EXPECT_EQ(*timers.nextDeadline(), 105 * 1000);
}

TEST_F(TimersTest, BadDelaysAreTakenAsZero) {
    timers.setTimeout(-5, [&] { fired.push_back("negative"); });
    timers.setTimeout(std::numeric_limits<double>::quiet_NaN(), [&] { fired.push_back("nan"); });
    at(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"negative", "nan"}));
}

TEST_F(TimersTest, AnEndlessDelayNeverComesDue) {
    // Delays beyond the clock's range (a server's "remaining time" of 1e300 ms)
    // must not wrap round into the past.
    timers.setTimeout(1e300, [&] { fired.push_back("endless"); });
    timers.setTimeout(1e20, [&] { fired.push_back("far"); });
    timers.setInterval(1e300, [&] { fired.push_back("every"); });
    // Ten years in ms, which still fits the clock as microseconds. A delay of 1e20 ms would be
    // 1e23 microseconds, far beyond a 64-bit integer.
    at(1000LL * 3600 * 24 * 365 * 10);
    EXPECT_TRUE(fired.empty());
}

TEST(GuardTest, WrappedCallbacksDoNothingOnceTheGuardIsGone) {
    int calls = 0;
    std::function<void(int)> cb;
    {
        Guard guard;
        cb = guard.wrap([&](int n) { calls += n; });
        cb(2);
        EXPECT_EQ(calls, 2);
    }
    // The callback outlives the guard and is still callable; it just no longer reaches the
    // function, which leaves calls at 2.
    cb(5);
    EXPECT_EQ(calls, 2);
}

TEST(GuardTest, ResetCancelsEarlierWrapsOnly) {
    Guard guard;
    int a = 0, b = 0;
    auto first = guard.wrap([&] { ++a; });
    // After a reset the guard goes on working: wraps made before it are dead, and those made later
    // are live.
    guard.reset();
    auto second = guard.wrap([&] { ++b; });
    first();
    second();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(GuardTest, AWrapTakesTheArgumentsOfItsFunctionOnly) {
    Guard guard;
    auto none = guard.wrap([] {});
    auto one = guard.wrap([](int) {});
    // Checked while compiling: a wrap that accepted any arguments would make it impossible to tell
    // a listener with a parameter from one without.
    static_assert(std::is_invocable_v<decltype(none)&>);
    static_assert(!std::is_invocable_v<decltype(none)&, int>);
    static_assert(std::is_invocable_v<decltype(one)&, int>);
    static_assert(!std::is_invocable_v<decltype(one)&>);
    // So a listener made of a wrap picks the form its function has.
    int calls = 0;
    auto l = listener(guard.wrap([&] { ++calls; }));
    Event e("x");
    (*l)(e);
    guard.reset();
    (*l)(e);
    EXPECT_EQ(calls, 1);
}

// The token says whether the guard's current life goes on, for code that holds a weak pointer
// instead of a wrap. Each reset ends one life and begins another with a new token.
TEST(GuardTest, TheLifeTokenExpiresWithTheGuardAndOnReset) {
    std::weak_ptr<const void> first, second;
    {
        Guard guard;
        first = guard.lifeToken();
        EXPECT_FALSE(first.expired());
        guard.reset();
        EXPECT_TRUE(first.expired());
        second = guard.lifeToken();
        EXPECT_FALSE(second.expired());
    }
    EXPECT_TRUE(second.expired());
}

TEST(VirtualClockTest, WallClockMovesWithTheClockAndNeverBack) {
    VirtualClock c(1000000);
    c.setMicros(2500000);
    // Starts at 1000000 ms of wall time and adds the 2500 ms the clock has moved.
    EXPECT_EQ(c.wallMillis(), 1002500);
    c.setWallMillis(5000);
    EXPECT_EQ(c.wallMillis(), 5000);
    c.setMicros(3000000);
    // Setting the wall time only moves its base: 5000 plus the 500 ms passed since then.
    EXPECT_EQ(c.wallMillis(), 5500);
    EXPECT_THROW(c.setMicros(1), std::logic_error);
}

}  // namespace
