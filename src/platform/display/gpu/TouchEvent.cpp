/*
 * Answers whether the event's single touch concerns a given object, by walking up the parent chain
 * from the touch's target.
 */
#include "platform/display/gpu/TouchEvent.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::platform::gpu {

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }

const Touch* TouchEvent::getTouch(const DisplayObject* target, const char* phase) const {
    if (!target || !_touch.target) return nullptr;
    bool inside = false;
    // The walk starts at the target itself, so asking with that very object also matches.
    for (const DisplayObject* o = _touch.target; o; o = o->parent()) {
        if (o == target) {
            inside = true;
            break;
        }
    }
    if (!inside) return nullptr;
    if (phase && _touch.phase != phase) return nullptr;
    // Points into this event, so it must not outlive it.
    return &_touch;
}

}  // namespace zentrove::platform::gpu
