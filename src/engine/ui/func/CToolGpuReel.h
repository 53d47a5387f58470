#pragma once
#include <functional>

#include "platform/display/DisplayObject.h"

namespace zentrove {

// A frame watch for clips of GPU bundles.
class CToolGpuReel {
public:
    // On every displayed frame while the clip is on the stage: at the first at
    // which its current frame is `frame`, stops it when triggerStop, ends the
    // watch and calls callback. It does not start the clip; watches on one
    // clip are independent. The clip must be a timeline clip (else logged).
    static void playToFrame(const platform::display::DisplayObjectPtr& clip, int frame, bool triggerStop,
                            std::function<void()> callback = nullptr);
};

}  // namespace zentrove
