/*
 * Stretches a layer's bounds and hit area to the stage size read in initialize; until then that
 * size is 0 by 0.
 */
#include "engine/ui/gpu/QELModalLayer.h"

#include "platform/display/gpu/GpuStage.h"

namespace zentrove {

void QELModalLayer::initialize() {
    QELLayer::initialize();
    if (auto* st = dynamic_cast<platform::gpu::GpuStage*>(stage())) {
        _w = st->stageWidth();
        _h = st->stageHeight();
    }
}

platform::display::Rectangle QELModalLayer::localBounds() const {
    return QELLayer::localBounds().united({0, 0, _w, _h});
}

platform::display::DisplayObject* QELModalLayer::hitTest(platform::display::Point p, bool forTouch) {
    if (auto* h = QELLayer::hitTest(p, forTouch)) return h;
    // A hidden or untouchable layer lets the touch pass; a query that is no touch skips this
    // check.
    if (forTouch && (!visible() || !touchable())) return nullptr;
    return platform::display::Rectangle{0, 0, _w, _h}.contains(p) ? this : nullptr;
}

}  // namespace zentrove
