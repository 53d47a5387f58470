/*
 * Watches timeline clips through ENTER_FRAME listeners and calls back once a clip reaches its last
 * frame. A shared map, keyed by the display object's address, holds the callback and listener of
 * each running watch. play fills it, and the listener's finish step empties it before calling
 * back. Ending a watch through end or reset drops the callback without calling it.
 */
#include "engine/utils/CToolReel.h"

#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObject.h"

namespace zentrove::utils {

using platform::display::DisplayEvents;
using platform::display::DisplayObject;

namespace {
double nowMs() {
    auto* rt = platform::Runtime::current();
    return rt ? rt->clock().nowMillis() : 0;
}
}  // namespace

std::map<const void*, CToolReel::Record>& CToolReel::mcMap() {
    static std::map<const void*, Record> map;
    return map;
}

void CToolReel::reset() {
    for (auto& [key, record] : mcMap())
        if (auto clip = record.clip.lock(); clip && record.watch)
            clip->removeEventListener(DisplayEvents::ENTER_FRAME, record.watch);
    mcMap().clear();
}

void CToolReel::end(const void* key) {
    auto& map = mcMap();
    auto it = map.find(key);
    if (it == map.end()) return;
    // The weak pointer is locked first, so a clip that is already gone is not touched.
    if (auto clip = it->second.clip.lock(); clip && it->second.watch)
        clip->removeEventListener(DisplayEvents::ENTER_FRAME, it->second.watch);
    map.erase(it);
}

void CToolReel::play(Clip* clip, std::function<void()> cb, double setFrame) {
    // A null clip also gives null here and ends in the warning.
    auto* node = dynamic_cast<DisplayObject*>(clip);
    if (!node) {
        CToolLog::o().warn("CToolReel.play: the clip is no display object");
        return;
    }
    auto& map = mcMap();
    for (auto it = map.begin(); it != map.end();) it = it->second.clip.expired() ? map.erase(it) : std::next(it);
    const void* key = node;
    end(key);  // an earlier watch of this clip ends

    Record record;
    record.cb = std::move(cb);
    record.clip = node->weak_from_this();
    // Takes the callback and forgets the clip, then calls back.
    auto finish = [key] {
        auto& m = mcMap();
        auto it = m.find(key);
        if (it == m.end()) return;
        // The callback is moved out before end destroys the record, and runs last, so it can start
        // a new play on the same clip without that new record being erased.
        auto callback = std::move(it->second.cb);
        end(key);
        if (callback) callback();
    };
    if (setFrame > 0) {
        clip->gotoAndStop(1);
        record.frame = setFrame;
        record.lastTime = nowMs();
        record.watch = platform::listener([clip, key, finish] {
            auto& m = mcMap();
            auto it = m.find(key);
            if (it == m.end()) return;
            const double now = nowMs();
            // At 10 frames per second a step needs more than 100 ms since the last one; exactly
            // 100 still waits.
            if (now - it->second.lastTime <= 1000.0 / it->second.frame) return;
            it->second.lastTime = now;
            clip->gotoAndStop(clip->currentFrame() + 1);
            if (clip->currentFrame() >= clip->totalFrames()) {
                clip->stop();
                finish();
            }
        });
    } else {
        clip->gotoAndPlay(1);
        record.watch = platform::listener([clip, finish] {
            if (clip->currentFrame() != clip->totalFrames()) return;
            clip->stop();
            finish();
        });
    }
    // Copied out because the next line moves the record into the map.
    auto watch = record.watch;
    map[key] = std::move(record);
    node->addEventListener(DisplayEvents::ENTER_FRAME, watch);
}

}  // namespace zentrove::utils
