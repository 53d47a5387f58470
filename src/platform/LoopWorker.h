#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zentrove::platform {

// A thread of its own for slow work (disk syncs, hashing) that would stall the
// loop. Jobs run one after another in the order posted; each one's "then" runs
// afterwards on the loop, from the current runtime's I/O phase, in the same
// order. A job touches nothing of the client: what it needs goes in by value,
// what it found comes back as its result; "then" stays on the loop from start
// to end, so whatever of the client it holds is never touched elsewhere. Once
// the worker is gone no "then" runs; the job under way is finished first, the
// ones not begun are dropped.
class LoopWorker {
public:
    LoopWorker();
    ~LoopWorker();
    LoopWorker(const LoopWorker&) = delete;
    LoopWorker& operator=(const LoopWorker&) = delete;

    // Without a runtime the job and its then run at once, inside this call.
    template <class Job, class Then>
    void post(Job job, Then then) {
        using Result = decltype(job());
        auto result = std::make_shared<std::optional<Result>>();
        postRaw([job = std::move(job), result]() mutable { result->emplace(job()); },
                [result, then = std::move(then)]() mutable { then(**result); });
    }
    void postRaw(std::function<void()> work, std::function<void()> then);
    // Posted jobs whose then has not run yet.
    size_t pending() const;
    // Waits until every posted job has run, then runs their thens now.
    void drain();

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace zentrove::platform
