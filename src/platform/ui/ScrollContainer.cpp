/*
 * Passes children on to the scroller's view port, so they move and are clipped as one. Each such
 * change invalidates the size, which makes the next validation work out the scroll range again.
 */
#include "platform/ui/ScrollContainer.h"

namespace zentrove::platform::ui {

display::DisplayObjectPtr ScrollContainer::addChild(const display::DisplayObjectPtr& child) {
    // The view port itself must be a direct child; sent on, it would be added to itself.
    if (child == _viewPort) return Scroller::addChild(child);
    invalidate(INVALIDATION_FLAG_SIZE);
    return _viewPort->addChild(child);
}

display::DisplayObjectPtr ScrollContainer::addChildAt(const display::DisplayObjectPtr& child, int index) {
    if (child == _viewPort) return Scroller::addChildAt(child, index);
    invalidate(INVALIDATION_FLAG_SIZE);
    return _viewPort->addChildAt(child, index);
}

display::DisplayObjectPtr ScrollContainer::removeChild(const display::DisplayObjectPtr& child) {
    if (child && child->parent() == _viewPort.get()) {
        invalidate(INVALIDATION_FLAG_SIZE);
        return _viewPort->removeChild(child);
    }
    return Scroller::removeChild(child);
}

}  // namespace zentrove::platform::ui
