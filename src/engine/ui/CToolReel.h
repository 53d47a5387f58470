#pragma once
#include <functional>

#include "platform/display/TimelineClip.h"

namespace zentrove::ui {

// Watches timeline clips frame by frame (classic clips and clips of GPU
// bundles alike) and calls back when a clip reaches a frame. Each call adds
// one listener to the clip's frame event, which removes itself once its
// condition holds; nothing else is kept. A clip that is no display object
// cannot be watched (logged).
class CToolReel {
public:
    using Callback = std::function<void()>;
    using Clip = platform::display::TimelineClip;

    static CToolReel& o();

    // On each frame event: when the clip shows `frame`, stops it (triggerStop),
    // ends the watch and calls back. The clip is not started.
    void playToFrame(Clip* reel, int frame, bool triggerStop, Callback callback = nullptr);
    void playToEnd(Clip* reel, Callback callback = nullptr);
    // The same for a clip of a GPU bundle, on the GPU tree's frame event.
    void playToFrameBundleReel(Clip* bundleReel, int frame, bool triggerStop, Callback callback = nullptr);
    // Steps the clip by frameStep per frame event from its current frame, moving
    // it to the nearest frame (halves up); at or past `frame` stops it
    // (triggerStop), ends the watch and calls back.
    void playToFrameByFrameStep(Clip* reel, int frame, double frameStep = 1, bool triggerStop = true,
                                Callback callback = nullptr);
    void playToEndByFrameStep(Clip* reel, double frameStep = 1, Callback callback = nullptr);
    // On the first frame event at which the clip is at or past `frame`: calls back (the clip goes on).
    void addOnceEventAtFrame(Clip* reel, int frame, Callback callback = nullptr);

private:
    CToolReel() = default;
    // Runs step on every frame event of the clip until it gives true; then ends the watch and calls done.
    static void watch(Clip* reel, std::function<bool()> step, Callback done);
};

}  // namespace zentrove::ui
