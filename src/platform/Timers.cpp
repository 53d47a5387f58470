#include "platform/Timers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/Clock.h"
#include "platform/Diagnostics.h"

namespace zentrove::platform {

TimerId Timers::add(double delayMs, std::function<void()> fn, bool repeat) {
    if (!std::isfinite(delayMs) || delayMs < 0) delayMs = 0;
    // Held at about 3,000 years, so the deadline in microseconds stays within range.
    constexpr double MAX_DELAY_MS = 1e14;
    delayMs = std::min(delayMs, MAX_DELAY_MS);
    auto delay = static_cast<int64_t>(std::llround(delayMs * 1000.0));
    // A repeating timer needs to move forward, or a pass would never end.
    if (repeat) delay = std::max<int64_t>(delay, 1000);
    TimerId id = _nextId++;
    uint64_t seq = _nextSeq++;
    int64_t deadline = _clock.nowMicros() + delay;
    _byId.emplace(id, Timer{std::move(fn), repeat ? delay : 0, deadline, seq});
    _queue.emplace(Key{deadline, seq}, id);
    return id;
}

TimerId Timers::setTimeout(double delayMs, std::function<void()> fn) { return add(delayMs, std::move(fn), false); }

TimerId Timers::setInterval(double intervalMs, std::function<void()> fn) {
    return add(intervalMs, std::move(fn), true);
}

void Timers::clearTimer(TimerId id) {
    auto it = _byId.find(id);
    if (it == _byId.end()) return;
    _queue.erase(Key{it->second.deadline, it->second.seq});
    _byId.erase(it);
}

bool Timers::isActive(TimerId id) const { return _byId.count(id) != 0; }

int Timers::fireDue() {
    const int64_t now = _clock.nowMicros();
    // Only what was set before this pass: a 0 ms timer set by a callback runs next pass.
    const uint64_t seqLimit = _nextSeq;
    std::vector<TimerId> due;
    for (const auto& [key, id] : _queue) {
        if (key.first > now) break;
        if (key.second < seqLimit) due.push_back(id);
    }
    int fired = 0;
    for (TimerId id : due) {
        auto it = _byId.find(id);
        if (it == _byId.end()) continue;  // cancelled by an earlier callback
        Timer& t = it->second;
        _queue.erase(Key{t.deadline, t.seq});
        std::function<void()> fn;
        if (t.intervalMicros > 0) {
            fn = t.fn;  // keep the stored one: the callback may cancel its own timer
            t.deadline += t.intervalMicros;
            if (t.deadline <= now) t.deadline = now + t.intervalMicros;  // no burst after a stall
            t.seq = _nextSeq++;
            _queue.emplace(Key{t.deadline, t.seq}, id);
        } else {
            fn = std::move(t.fn);
            _byId.erase(it);
        }
        ++fired;
        if (!_onError) {
            fn();
            continue;
        }
        runCaught(fn, _onError);
    }
    return fired;
}

std::optional<int64_t> Timers::nextDeadline() const {
    if (_queue.empty()) return std::nullopt;
    return _queue.begin()->first.first;
}

}  // namespace zentrove::platform
