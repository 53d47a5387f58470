/*
 * Calls back when a clip reaches a frame, by checking the clip on its ENTER_FRAME events. The
 * public methods end in watch, handing it a step function that is asked on each event until it
 * answers true; watch then unsubscribes and runs the callback. Only the frame-step variants move
 * the clip themselves, the others rely on it already playing. A null clip is ignored and its
 * callback never runs.
 */
#include "engine/ui/CToolReel.h"

#include <cmath>
#include <memory>

#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObject.h"

namespace zentrove::ui {

using platform::display::DisplayEvents;
using platform::display::DisplayObject;

CToolReel& CToolReel::o() {
    static CToolReel instance;
    return instance;
}

void CToolReel::watch(Clip* reel, std::function<bool()> step, Callback done) {
    auto* node = dynamic_cast<DisplayObject*>(reel);
    if (!node) {
        CToolLog::o().warn("CToolReel: the clip is no display object and cannot be watched");
        return;
    }
    // The listener lives in the clip's own dispatcher, so the clip outlives every call of it.
    auto self = std::make_shared<std::weak_ptr<platform::ListenerFn>>();
    // The listener removes itself, so it needs its own handle, filled in after creation. A strong
    // pointer here would make it own itself and never be freed.
    auto l = platform::listener([node, self, step = std::move(step), done = std::move(done)] {
        if (!step()) return;
        // Removed before done runs, so done can start a new watch on the same clip without this
        // one firing again.
        if (auto me = self->lock()) node->removeEventListener(DisplayEvents::ENTER_FRAME, me);
        if (done) done();
    });
    *self = l;
    node->addEventListener(DisplayEvents::ENTER_FRAME, l);
}

void CToolReel::playToFrame(Clip* reel, int frame, bool triggerStop, Callback callback) {
    if (!reel) return;
    watch(
        reel,
        [reel, frame, triggerStop] {
            // Exact match: a clip that jumps over the frame stays watched until it lands on it,
            // unlike addOnceEventAtFrame, which accepts later frames.
            if (reel->currentFrame() != frame) return false;
            if (triggerStop) reel->stop();
            return true;
        },
        std::move(callback));
}

void CToolReel::playToEnd(Clip* reel, Callback callback) {
    if (!reel) return;
    playToFrame(reel, reel->totalFrames(), true, std::move(callback));
}

void CToolReel::playToFrameBundleReel(Clip* bundleReel, int frame, bool triggerStop, Callback callback) {
    playToFrame(bundleReel, frame, triggerStop, std::move(callback));
}

void CToolReel::playToFrameByFrameStep(Clip* reel, int frame, double frameStep, bool triggerStop, Callback callback) {
    if (!reel) return;
    // Keeps the fractional position between events. From frame 1 with step 0.5 it runs 1.5, 2.0,
    // 2.5, which shows frames 2, 2, 3.
    auto n = std::make_shared<double>(reel->currentFrame());
    watch(
        reel,
        [reel, frame, frameStep, triggerStop, n] {
            *n += frameStep;
            // Held within the clip (and int) before the cast, whatever the step.
            double nearest = std::floor(*n + 0.5);
            // Written as a negation so that NaN also becomes 1.
            if (!(nearest >= 1)) nearest = 1;
            if (nearest > reel->totalFrames()) nearest = reel->totalFrames();
            reel->gotoAndPlay(static_cast<int>(nearest));
            // Compares the unrounded position: for frame 10, 9.5 already shows frame 10, but the
            // watch ends at 10.0.
            if (*n < frame) return false;
            if (triggerStop) reel->stop();
            return true;
        },
        std::move(callback));
}

void CToolReel::playToEndByFrameStep(Clip* reel, double frameStep, Callback callback) {
    if (!reel) return;
    playToFrameByFrameStep(reel, reel->totalFrames(), frameStep, true, std::move(callback));
}

void CToolReel::addOnceEventAtFrame(Clip* reel, int frame, Callback callback) {
    if (!reel) return;
    watch(
        reel, [reel, frame] { return reel->currentFrame() >= frame; }, std::move(callback));
}

}  // namespace zentrove::ui
