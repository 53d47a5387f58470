/*
 * Feeds the drag window the extent of a single child, taken from that child's y and height.
 */
#include "engine/ui/cpu/CVerticalScroller.h"

namespace zentrove {

CVerticalScroller::CVerticalScroller(DisplayObjectPtr content, int width, int height, int startGap_, int startX_)
    : CVerticalDragWindow(width, height, startGap_, startX_), display(std::move(content)) {
    if (display) addChild(display);
}

// The ends are read afresh on each call, so a change of the content's height counts from the next
// step.
bool CVerticalScroller::contentEnds(double& top, double& bottom) const {
    if (!display) return false;
    top = display->y();
    bottom = top + display->height();
    return true;
}

void CVerticalScroller::scrollToY(int targetY) {
    _scrollToY(targetY);
    move();
}

}  // namespace zentrove
