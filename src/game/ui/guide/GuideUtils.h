#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace zentrove {

// Helpers of the guide overlays.
class GuideUtils {
public:
    // The sum of the positions of the object and its ancestors below the
    // classic root (scaling is not applied): where the guides draw over it.
    static platform::display::Point getStagePos(const platform::display::DisplayObject& displayObject);
};

}  // namespace zentrove
