/*
 * Tests how work moves between worker threads and the loop, which here is the test's own thread. A
 * job runs on a worker, and its result goes back to a done callback that runs when the loop is
 * turned or the pool is drained. Because of that, the callbacks can fill plain local vectors,
 * while state touched by the jobs is atomic or locked. Promises and short sleeps force the thread
 * timings each case needs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Guard.h"
#include "platform/Runtime.h"
#include "platform/WorkerPool.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;

namespace {

class WorkerPoolTest : public zentrove::test::TestRuntime {
protected:
    // Turns the loop (without moving the virtual clock) until done holds or 20 s of real time pass.
    bool turnUntil(const std::function<bool()>& done) {
        // Real time is used because the virtual clock stands still here; the limit turns a lost
        // result into a failed assertion instead of a hang.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            rt().turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// Counts the results that are still alive, so a test sees that a result nobody takes is freed.
struct Counted {
    // The counter is atomic because a result is built on a worker and may be freed on another
    // thread. Pass results by shared_ptr: an implicit copy would not raise the count, yet its
    // destructor would lower it.
    explicit Counted(std::atomic<int>& n) : live(n) { ++live; }
    ~Counted() { --live; }
    std::atomic<int>& live;
};

TEST_F(WorkerPoolTest, PostedWorkRunsOnTheLoopAtTheNextTurnInTheOrderPosted) {
    const auto loop = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread::id> on;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i)
            rt().post([&, i] {
                ran.push_back(i);
                on.push_back(std::this_thread::get_id());
            });
    });
    // Joining first puts 0, 1 and 2 in the queue before 3, which makes the expected order certain.
    poster.join();
    rt().post([&] { ran.push_back(3); });  // from the loop too: never inside the call
    EXPECT_TRUE(ran.empty());
    rt().turn();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    for (auto id : on) EXPECT_EQ(id, loop);
}

TEST_F(WorkerPoolTest, PostedWorkIsDueAtOnceOnTheVirtualClock) {
    advance(1);  // past the first frame: the next one is 33 ms away
    int64_t ranAt = -1;
    std::thread([&] { rt().post([&] { ranAt = vclock().nowMicros(); }); }).join();
    const int64_t postedAt = vclock().nowMicros();
    // 20 ms stays short of the next frame at 33 ms, so the posted work must run on its own
    // account, and at the time it was posted, not at a frame.
    advance(20);
    EXPECT_EQ(ranAt, postedAt);
}

TEST_F(WorkerPoolTest, DonesComeBackOnTheLoopInSubmissionOrderThoughLaterWorkEndsFirst) {
    // Two threads are needed: the first job blocks until released, and with one thread the second
    // could never finish.
    WorkerPool pool(rt(), 2);
    std::promise<void> release;
    auto released = release.get_future().share();
    const auto loop = std::this_thread::get_id();
    std::vector<std::string> order;
    std::vector<std::thread::id> on;
    auto record = [&](std::string r) {
        order.push_back(r);
        on.push_back(std::this_thread::get_id());
    };
    // The first job ends only once the second one's result is back on the loop.
    pool.submit<std::string>(
        [released] {
            released.wait();
            return std::string("first");
        },
        record);
    pool.submit<std::string>([] { return std::string("second"); }, record);
    EXPECT_EQ(pool.pending(), 2u);
    // Waits until the second result is held back behind the first. The order check ends the wait
    // early if a done ran too soon, so the next line reports it without using up the 20 s.
    ASSERT_TRUE(turnUntil([&] { return pool.held() == 1 || !order.empty(); }));
    EXPECT_TRUE(order.empty()) << "the second came back before the first";
    release.set_value();
    ASSERT_TRUE(turnUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    for (auto id : on) EXPECT_EQ(id, loop);
    EXPECT_EQ(pool.pending(), 0u);
    EXPECT_EQ(pool.held(), 0u);
}

TEST_F(WorkerPoolTest, AnOwnerGoneBeforeItsResultComesBackIsNeverCalledAndTheResultIsFreed) {
    WorkerPool pool(rt(), 1);
    std::atomic<int> live{0};
    std::promise<void> go;
    auto started = go.get_future().share();
    bool called = false;
    auto owner = std::make_unique<Guard>();
    pool.submit<std::shared_ptr<Counted>>(
        [started, &live] {
            started.wait();
            return std::make_shared<Counted>(live);
        },
        owner->wrap([&](std::shared_ptr<Counted>) { called = true; }));
    owner.reset();  // the owner goes while its work is on a worker
    // Released only after the owner is gone, so the result cannot arrive while the guard still
    // exists.
    go.set_value();
    ASSERT_TRUE(turnUntil([&] { return pool.pending() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(live.load(), 0);
}

TEST_F(WorkerPoolTest, WorkThatThrowsGivesAnEmptyResultAndTheNextJobsGoOn) {
    WorkerPool pool(rt(), 1);
    std::vector<std::string> got;
    // The brackets tell a done called with an empty string, recorded as "[]", from one that was
    // never called.
    pool.submit<std::string>([]() -> std::string { throw std::runtime_error("bad"); },
                             [&](std::string r) { got.push_back("[" + r + "]"); });
    pool.submit<std::string>([] { return std::string("next"); }, [&](std::string r) { got.push_back(r); });
    ASSERT_TRUE(turnUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"[]", "next"}));
}

TEST_F(WorkerPoolTest, APoolThatEndsDropsItsJobsAndTheirHandBacksUnrun) {
    std::atomic<int> live{0};
    int called = 0;
    {
        // Declared in an inner scope, after live and called, because the jobs and dones refer to
        // both and the pool must end first. The loop is not turned inside the scope, so no done
        // gets a chance to run there.
        WorkerPool pool(rt(), 1);
        for (int i = 0; i < 20; ++i)
            pool.submit<std::shared_ptr<Counted>>(
                [&live] {
                    // With 20 jobs of at least 1 ms on one thread, the pool normally ends with
                    // many still queued.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return std::make_shared<Counted>(live);
                },
                [&](std::shared_ptr<Counted>) { ++called; });
    }
    rt().turn();  // hand-backs posted before the pool ended find it gone
    EXPECT_EQ(called, 0);
    EXPECT_EQ(live.load(), 0);
}

TEST_F(WorkerPoolTest, TheVirtualClockWaitsForTheWorkersBeforeItMovesOn) {
    std::vector<std::string> seen;
    rt().workers().submit<int>(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return 7;
        },
        [&](int v) { seen.push_back("done " + std::to_string(v) + " at " + std::to_string(vclock().nowMicros())); });
    // The job takes 50 ms of real time, yet its done sees virtual time 0: the clock is held until
    // the result is delivered, and only then moves by the 1 ms asked for.
    advance(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"done 7 at 0"}));
}

// One thread works its jobs one after another in the order given (what a writer of
// files relies on); drain waits for them all and runs their dones at once.
TEST_F(WorkerPoolTest, OneThreadWorksJobsInTurnAndDrainRunsEveryDoneNow) {
    WorkerPool pool(rt(), 1);
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<int> order;
    std::vector<int> dones;
    // With one thread the lock is uncontended; it keeps the vector valid if jobs ever overlap, so
    // the test fails by its checks and not by a data race.
    std::mutex orderLock;
    for (int i = 0; i < 4; ++i)
        pool.submit<int>(
            [&, i] {
                // The counter goes up on entry and down on exit, so a value above 1 means two jobs
                // were running together. The sleep below widens the window for catching that.
                if (++running > 1) overlapped = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                {
                    std::lock_guard lock(orderLock);
                    order.push_back(i);
                }
                --running;
                return i;
            },
            [&](int v) { dones.push_back(v); });
    // No turn follows, so the four dones checked below must have been run by drain itself.
    pool.drain();
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(dones, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.pending(), 0u);
}

}  // namespace
