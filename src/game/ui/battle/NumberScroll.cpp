/*
 * Counts frame events of a source, hands an interpolated value to a callback on each, and detaches
 * itself before it runs the end action.
 */
#include "game/ui/battle/NumberScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

NumberScroll::NumberScroll(platform::EventDispatcher& frameSource, int frames, double from, double to,
                           PerFrame perFrame, End end)
    : _source(&frameSource),
      _frames(std::max(1, frames)),
      _from(from),
      _to(to),
      _perFrame(std::move(perFrame)),
      _end(std::move(end)) {
    _listener = platform::listener([this] { step(); });
    _source->addEventListener(DisplayEvents::ENTER_FRAME, _listener);
}

NumberScroll::~NumberScroll() { stop(); }

void NumberScroll::stop() {
    if (!_source) return;
    _source->removeEventListener(DisplayEvents::ENTER_FRAME, _listener);
    _source = nullptr;
}

int NumberScroll::framesAt(int maxFrame, double speed) {
    // Written as !(speed > 0) so that NaN also falls back to 1. A count of 12 gives 8 frames at
    // speed 1.5 and 6 at speed 2.
    if (!(speed > 0) || !std::isfinite(speed)) speed = 1;
    return std::max(1, static_cast<int>(std::lround(maxFrame / speed)));
}

void NumberScroll::step() {
    if (!_source) return;
    ++_k;
    const double value = _k >= _frames ? _to : _from + (_to - _from) / _frames * _k;
    if (_perFrame) _perFrame(value);
    // The value callback may have called stop(), which clears _source; the end action is then
    // skipped.
    if (_k < _frames || !_source) return;
    stop();
    // The end action may destroy this scroll: take it out first.
    auto end = std::move(_end);
    if (end) end();
}

}  // namespace zentrove
