#pragma once
#include <cstdint>

namespace zentrove::platform {

// Time as the runtime sees it: a monotonic count for scheduling and a wall
// clock for dates. Real in the application, virtual in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in microseconds since the clock was made.
    virtual int64_t nowMicros() const = 0;
    // Wall-clock time in milliseconds since the Unix epoch.
    virtual int64_t wallMillis() const = 0;
    virtual bool isVirtual() const = 0;

    double nowMillis() const { return static_cast<double>(nowMicros()) / 1000.0; }
};

class RealClock final : public Clock {
public:
    RealClock();
    int64_t nowMicros() const override;
    int64_t wallMillis() const override;
    bool isVirtual() const override { return false; }

private:
    int64_t _origin;
};

// Moves only when told to; its wall clock starts at a chosen instant and moves with it.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t wallEpochMillis = 1767225600000);  // 2026-01-01T00:00:00Z
    int64_t nowMicros() const override { return _now; }
    int64_t wallMillis() const override { return _wallOrigin + _now / 1000; }
    bool isVirtual() const override { return true; }

    void setMicros(int64_t now);
    void setWallMillis(int64_t wall) { _wallOrigin = wall - _now / 1000; }

private:
    int64_t _now = 0;
    int64_t _wallOrigin;
};

}  // namespace zentrove::platform
