#pragma once
#include "engine/ui/cpu/CVerticalDragWindow.h"

namespace zentrove {

// A window with drag physics over one tall display object (a long text): the
// content is never moved or redrawn, only the window over it.
class CVerticalScroller : public CVerticalDragWindow {
public:
    explicit CVerticalScroller(DisplayObjectPtr display, int width = 100, int height = 100, int startGap = 0,
                               int startX = 0);
    std::string className() const override { return "CVerticalScroller"; }

    void scrollToY(int targetY);

    DisplayObjectPtr display;

private:
    bool contentEnds(double& top, double& bottom) const override;
    void slowDown() override { speed *= 0.8; }
    // The content keeps its own pointer input all through a drag.
    void pressed(int /*mouse*/) override { setMouseChildren(true); }
};

}  // namespace zentrove
