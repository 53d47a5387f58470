#pragma once
#include <functional>

#include "platform/EventDispatcher.h"

namespace zentrove {

// A figure running from one value to another over a number of frame events
// of its source: frame k of F shows from + (to - from) / F x k, so the last
// frame shows exactly `to`; then the end action runs once. Destroying or
// stopping it ends the watch without the end action.
class NumberScroll {
public:
    using PerFrame = std::function<void(double value)>;
    using End = std::function<void()>;

    NumberScroll(platform::EventDispatcher& frameSource, int frames, double from, double to, PerFrame perFrame,
                 End end);
    ~NumberScroll();
    NumberScroll(const NumberScroll&) = delete;
    NumberScroll& operator=(const NumberScroll&) = delete;

    void stop();
    bool running() const { return _source != nullptr; }
    int frames() const { return _frames; }

    // Frames at a battle speed for a count at speed 1 (at least one).
    static int framesAt(int maxFrame, double speed);

private:
    void step();

    platform::EventDispatcher* _source;
    int _frames;
    int _k = 0;
    double _from, _to;
    PerFrame _perFrame;
    End _end;
    platform::Listener _listener;
};

}  // namespace zentrove
