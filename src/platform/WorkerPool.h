#pragma once
#include <any>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zentrove::platform {

class Runtime;

// A few threads for work that would hold up the loop (decoding pictures, for one). A job's work
// runs on a worker and may touch only what it owns: its captures of plain data, never an object
// of the client. Its done runs on the loop, handed back through Runtime::post, in the order the
// jobs were submitted, however the workers finish. done lives on the loop only (it is never
// copied, called or destroyed on a worker); bind it to its owner (Guard) so nothing calls back
// after the owner is gone. Jobs left when the pool ends are dropped: their done never runs.
class WorkerPool {
public:
    explicit WorkerPool(Runtime& runtime, unsigned threads = defaultThreads());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static unsigned defaultThreads();

    // From the loop. R is copyable and default-constructible; work that throws gives done R{}.
    template <class R>
    void submit(std::function<R()> work, std::function<void(R)> done) {
        submitAny([work = std::move(work)]() -> std::any { return std::any(work()); },
                  [done = std::move(done)](std::any& result) {
                      R* r = std::any_cast<R>(&result);
                      done(r ? std::move(*r) : R{});
                  });
    }
    // Jobs submitted whose done has not run yet.
    size_t pending() const { return _dones.size(); }
    // Results back on the loop but held until the jobs before them are back.
    size_t held() const { return _early.size(); }
    // Blocks until every job submitted so far is worked and its hand-back posted (the virtual
    // clock waits so, for work off the loop takes no virtual time).
    void waitPosted();
    // Blocks until every job submitted so far is worked, then runs their dones now, on the loop.
    void drain();

private:
    struct Job {
        uint64_t seq;
        std::function<std::any()> work;
    };
    void submitAny(std::function<std::any()> work, std::function<void(std::any&)> done);
    void workerLoop();
    void finished(uint64_t seq, std::any result);  // on the loop

    Runtime& _runtime;
    // Shared with the workers.
    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::condition_variable _posted;
    size_t _unposted = 0;  // submitted, hand-back not posted yet
    bool _stop = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // read on the loop only
    // The loop's own.
    uint64_t _nextSeq = 0;
    uint64_t _nextDone = 0;
    std::map<uint64_t, std::function<void(std::any&)>> _dones;
    std::map<uint64_t, std::any> _early;  // finished before an earlier job
    std::vector<std::thread> _threads;
};

}  // namespace zentrove::platform
