/*
 * Supplies the real clock, which counts microseconds from its own construction, and the virtual
 * clock, which moves only through setMicros.
 */
#include "platform/Clock.h"

#include <chrono>
#include <stdexcept>

namespace zentrove::platform {

namespace {
int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : _origin(steadyMicros()) {}

int64_t RealClock::nowMicros() const { return steadyMicros() - _origin; }

// Follows the system's date, which can be set back, so intervals belong to nowMicros.
int64_t RealClock::wallMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock(int64_t wallEpochMillis) : _wallOrigin(wallEpochMillis) {}

void VirtualClock::setMicros(int64_t now) {
    // Setting the same time again is allowed; a refused step leaves the clock unchanged.
    if (now < _now) throw std::logic_error("virtual clock cannot go back");
    _now = now;
}

}  // namespace zentrove::platform
