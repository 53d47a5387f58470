#include "platform/LoopWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/IoPhaseHook.h"

namespace zentrove::platform {

struct LoopWorker::Impl : std::enable_shared_from_this<LoopWorker::Impl> {
    // Shared with the thread, under the mutex: the jobs not begun and how many have run since the last poll.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    size_t ran = 0;
    bool stop = false;
    // The loop's alone.
    std::deque<std::function<void()>> thens;
    bool gone = false;
    IoPhaseHook ioHook;
    std::thread thread;

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop) return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            lock.unlock();
            job();
            job = nullptr;  // what it held goes here, before the loop hears of it
            lock.lock();
            running = false;
            ++ran;
            idle.notify_all();
        }
    }

    // From the I/O phase: the thens of the jobs that ran since.
    void poll() {
        size_t ready = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready = ran;
            ran = 0;
        }
        auto keep = shared_from_this();
        for (; ready > 0 && !thens.empty(); --ready) {
            std::function<void()> then = std::move(thens.front());
            thens.pop_front();
            then();
            // A then may have dropped the worker: the rest stay unrun.
            if (gone) return;
        }
    }
};

LoopWorker::LoopWorker() : _impl(std::make_shared<Impl>()) {}

LoopWorker::~LoopWorker() {
    _impl->ioHook.detach();
    _impl->gone = true;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stop = true;
        dropped.swap(_impl->jobs);
    }
    _impl->wake.notify_all();
    if (_impl->thread.joinable()) _impl->thread.join();
    dropped.clear();
    _impl->thens.clear();
}

void LoopWorker::postRaw(std::function<void()> work, std::function<void()> then) {
    if (!Runtime::current()) {
        work();
        then();
        return;
    }
    _impl->ioHook.attach(_impl);
    _impl->thens.push_back(std::move(then));
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->jobs.push_back(std::move(work));
    }
    if (!_impl->thread.joinable()) _impl->thread = std::thread([impl = _impl.get()] { impl->work(); });
    _impl->wake.notify_one();
}

size_t LoopWorker::pending() const { return _impl->thens.size(); }

void LoopWorker::drain() {
    {
        std::unique_lock<std::mutex> lock(_impl->mutex);
        _impl->idle.wait(lock, [this] { return _impl->jobs.empty() && !_impl->running; });
    }
    _impl->poll();
}

}  // namespace zentrove::platform
