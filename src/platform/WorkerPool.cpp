#include "platform/WorkerPool.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

namespace zentrove::platform {

WorkerPool::WorkerPool(Runtime& runtime, unsigned threads) : _runtime(runtime) {
    threads = std::max(1u, threads);
    for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { workerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_lock);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
    // Hand-backs already posted find the pool gone and do nothing.
    *_alive = false;
}

unsigned WorkerPool::defaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void WorkerPool::submitAny(std::function<std::any()> work, std::function<void(std::any&)> done) {
    const uint64_t seq = _nextSeq++;
    _dones.emplace(seq, std::move(done));
    {
        std::lock_guard lock(_lock);
        _jobs.push_back({seq, std::move(work)});
        ++_unposted;
    }
    _wake.notify_one();
}

void WorkerPool::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_lock);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) {
                SDL_TLSCleanup();  // what SDL kept for this thread (its error text, set by a failed decode)
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        std::any result;
        try {
            result = job.work();
        } catch (...) {
            result.reset();
        }
        job.work = nullptr;  // its captures go here, on the worker, before the hand-back
        // The pool outlives every post it makes (it joins before the runtime ends), but a
        // hand-back may still be queued when the pool goes: it checks _alive on the loop.
        _runtime.post([this, alive = std::weak_ptr<bool>(_alive), seq = job.seq, result = std::move(result)]() mutable {
            if (auto a = alive.lock(); a && *a) finished(seq, std::move(result));
        });
        {
            std::lock_guard lock(_lock);
            --_unposted;
        }
        _posted.notify_all();
    }
}

void WorkerPool::waitPosted() {
    std::unique_lock lock(_lock);
    _posted.wait(lock, [this] { return _unposted == 0 || _stop; });
}

void WorkerPool::drain() {
    waitPosted();
    _runtime.runPostedNow();
}

void WorkerPool::finished(uint64_t seq, std::any result) {
    _early.emplace(seq, std::move(result));
    // Dones run in the order of submission: a job done early waits for those before it.
    while (!_early.empty() && _early.begin()->first == _nextDone) {
        auto node = _early.extract(_early.begin());
        auto it = _dones.find(_nextDone);
        ++_nextDone;
        if (it == _dones.end()) continue;
        auto done = std::move(it->second);
        _dones.erase(it);
        // One done that throws is reported and the later ones still run.
        runCaught([&] { done(node.mapped()); }, [this](const std::string& m) { _runtime.reportUncaught(m); });
    }
}

}  // namespace zentrove::platform
