/*
 * Converts an object's position into the guides' coordinates by adding offsets up its parent
 * chain.
 */
#include "game/ui/guide/GuideUtils.h"

#include "engine/ui/cpu/QCpuRootNode.h"

namespace zentrove {

platform::display::Point GuideUtils::getStagePos(const platform::display::DisplayObject& displayObject) {
    const auto root = QCpuRootNode::existing();
    platform::display::Point p{0, 0};
    // Without a root, root.get() is null and the walk runs to the topmost ancestor.
    for (const platform::display::DisplayObject* o = &displayObject; o && o != root.get(); o = o->parent()) {
        p.x += o->x();
        p.y += o->y();
    }
    return p;
}

}  // namespace zentrove
