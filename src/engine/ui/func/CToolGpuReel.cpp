/*
 * Watches a timeline clip through an ENTER_FRAME listener on the clip itself; once the wanted
 * frame shows, it optionally stops the clip, removes the listener and then runs the callback.
 */
#include "engine/ui/func/CToolGpuReel.h"

#include <memory>

#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

void CToolGpuReel::playToFrame(const platform::display::DisplayObjectPtr& clip, int frame, bool triggerStop,
                               std::function<void()> callback) {
    auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    if (!timeline) {
        // A null clip fails the cast too and ends up here; the callback is then never called.
        CToolLog::o().error("CToolGpuReel.playToFrame: not a timeline clip");
        return;
    }
    // The watch lives in the clip's own listener list, so it goes with the clip.
    auto self = std::make_shared<std::weak_ptr<platform::ListenerFn>>();
    platform::display::DisplayObject* target = clip.get();
    platform::Listener watch =
        platform::listener([target, timeline, frame, triggerStop, self, callback = std::move(callback)] {
            if (timeline->currentFrame() != frame) return;
            if (triggerStop) timeline->stop();
            auto keep = callback;  // removing the watch frees this lambda
            // self holds the listener weakly: with a strong pointer the listener would own itself
            // and never be freed.
            if (auto l = self->lock()) target->removeEventListener(platform::display::DisplayEvents::ENTER_FRAME, l);
            if (keep) keep();
        });
    *self = watch;
    clip->addEventListener(platform::display::DisplayEvents::ENTER_FRAME, watch);
}

}  // namespace zentrove
