#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace zentrove::platform {

class Clock;

using TimerId = uint64_t;

// One-shot and repeating timers on the runtime's clock. Timers fire from the
// loop only: a timer set while timers fire, even with 0 ms, waits for the next pass.
// Equal deadlines fire in the order the timers were set.
class Timers {
public:
    explicit Timers(const Clock& clock) : _clock(clock) {}

    TimerId setTimeout(double delayMs, std::function<void()> fn);
    TimerId setInterval(double intervalMs, std::function<void()> fn);
    // Cancelling an unknown or finished timer does nothing.
    void clearTimer(TimerId id);
    bool isActive(TimerId id) const;

    // Fires every timer due now that was set before this pass began; gives how many fired.
    int fireDue();
    // Where a callback's escaping error goes; the other due timers still fire.
    // Without one the error leaves fireDue.
    void setErrorHandler(std::function<void(const std::string&)> handler) { _onError = std::move(handler); }
    // Deadline of the earliest timer, in clock microseconds.
    std::optional<int64_t> nextDeadline() const;
    size_t size() const { return _byId.size(); }

private:
    struct Timer {
        std::function<void()> fn;
        int64_t intervalMicros;  // 0 for one-shot
        int64_t deadline;
        uint64_t seq;
    };
    using Key = std::pair<int64_t, uint64_t>;  // deadline, sequence

    TimerId add(double delayMs, std::function<void()> fn, bool repeat);

    const Clock& _clock;
    std::function<void(const std::string&)> _onError;
    std::map<Key, TimerId> _queue;
    std::map<TimerId, Timer> _byId;
    uint64_t _nextSeq = 1;
    TimerId _nextId = 1;
};

}  // namespace zentrove::platform
