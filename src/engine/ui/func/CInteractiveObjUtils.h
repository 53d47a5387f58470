#pragma once
#include "platform/display/DisplayObject.h"

namespace zentrove {

class CInteractiveObjUtils {
public:
    // enable: no filters and mouse input on (for a container its children's too);
    // otherwise the grey filter alone and mouse input off.
    static void setGreyAndDisable(platform::display::DisplayObject& target, bool enable);
};

}  // namespace zentrove
