#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/display/TimelineClip.h"

namespace zentrove::platform::display {
class DisplayObject;
}

namespace zentrove::utils {

// Plays a classic timeline clip from its first frame to its last and then
// calls back: at the display's own frame rate, or stepped by time at a rate
// of frames per second (at most one frame per display frame, no catch-up).
// One watch per clip: a new play replaces the earlier watch and callback.
class CToolReel {
public:
    using Clip = platform::display::TimelineClip;

    struct Record {
        std::function<void()> cb;
        double frame = 0;     // frames per second, 0: the display's rate
        double lastTime = 0;  // milliseconds of the last step
        std::weak_ptr<platform::display::DisplayObject> clip;
        std::shared_ptr<platform::ListenerFn> watch;
    };

    // setFrame > 0: the stepping rate in frames per second.
    static void play(Clip* clip, std::function<void()> cb, double setFrame = 0);

    // The running watches, by clip; a gone clip's record is dropped at the next play.
    static std::map<const void*, Record>& mcMap();
    static void reset();

private:
    static void end(const void* key);
};

}  // namespace zentrove::utils
