#pragma once
#include <string>

#include "platform/ui/Scroller.h"

namespace zentrove::platform::ui {

// The kit's scroll container: children added to it go into its view port
// and scroll together (the scroller's dragging, throwing and edges); its
// content size is the extent of those children.
class ScrollContainer : public Scroller {
public:
    std::string className() const override { return "ScrollContainer"; }

    display::DisplayObjectPtr addChild(const display::DisplayObjectPtr& child) override;
    display::DisplayObjectPtr addChildAt(const display::DisplayObjectPtr& child, int index) override;
    using Scroller::removeChild;
    display::DisplayObjectPtr removeChild(const display::DisplayObjectPtr& child) override;
    int numContentChildren() const { return _viewPort->numChildren(); }
    // The content changed size: the scroll range follows at the next validation.
    void contentChanged() { invalidate(INVALIDATION_FLAG_SIZE); }
};

}  // namespace zentrove::platform::ui
