/*
 * Posts jobs from the loop's thread and checks where they run and when their results return. Each
 * post takes two functions: the first runs on another thread, and its return value is handed to
 * the second on the loop's thread. Results arrive while the fixture pumps the loop or inside a
 * drain, and destroying the worker discards those not yet delivered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/LoopWorker.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;

namespace {

class LoopWorkerTest : public zentrove::test::TestRuntime {};

TEST_F(LoopWorkerTest, JobsRunOffTheLoopAndTheirResultsComeBackOnItInOrder) {
    LoopWorker worker;
    const auto loop = std::this_thread::get_id();
    std::vector<int> order;
    // Atomic because the jobs write it off the loop; "order" can be a plain vector since only the
    // loop's thread touches it.
    std::atomic<bool> offTheLoop{true};
    for (int i = 0; i < 20; ++i) {
        worker.post(
            [i, loop, &offTheLoop] {
                if (std::this_thread::get_id() == loop) offTheLoop = false;
                return i * i;
            },
            [i, loop, &order](int square) {
                EXPECT_EQ(std::this_thread::get_id(), loop);
                EXPECT_EQ(square, i * i);
                order.push_back(i);
            });
    }
    // Nothing comes back inside the call that posts.
    EXPECT_TRUE(order.empty());
    // A job counts as pending until its result has been delivered, so all 20 count here even if
    // some have already run.
    EXPECT_EQ(worker.pending(), 20u);
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 20; }));
    EXPECT_TRUE(offTheLoop);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(worker.pending(), 0u);
}

TEST_F(LoopWorkerTest, NothingComesBackOnceTheWorkerIsGoneAndTheJobUnderWayEnds) {
    std::mutex m;
    std::condition_variable cv;
    bool started = false;
    bool release = false;
    std::atomic<int> ran{0};
    int backs = 0;
    auto worker = std::make_unique<LoopWorker>();
    worker->post(
        [&] {
            std::unique_lock<std::mutex> lock(m);
            started = true;
            cv.notify_all();
            // Waiting gives up the mutex, which lets the test see "started" and the other thread
            // set "release".
            cv.wait(lock, [&] { return release; });
            return ++ran;
        },
        [&](int) { ++backs; });
    // These queue up behind the blocked job, so none of them has started when the worker is
    // destroyed.
    for (int i = 0; i < 5; ++i) worker->post([&] { return ++ran; }, [&](int) { ++backs; });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return started; });
    }
    // The release must come from another thread, because reset() below blocks this one until the
    // job ends. The pause lets reset() begin while the job is still held.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(m);
        release = true;
        cv.notify_all();
    });
    worker.reset();  // waits for the job under way; drops the rest
    letGo.join();
    EXPECT_EQ(ran.load(), 1);
    // The condition never holds, so this just gives a stray result a chance to arrive before the
    // count is checked.
    pumpUntil([] { return false; }, 1, 1);
    EXPECT_EQ(backs, 0);
}

TEST_F(LoopWorkerTest, DrainWaitsForEveryJobAndRunsTheResultsNow) {
    LoopWorker worker;
    int backs = 0;
    for (int i = 0; i < 3; ++i)
        worker.post(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return 0;
            },
            [&](int) { ++backs; });
    worker.drain();
    // No pumping happened: the results ran inside drain() itself.
    EXPECT_EQ(backs, 3);
    EXPECT_EQ(worker.pending(), 0u);
}

}  // namespace
