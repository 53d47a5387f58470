#pragma once
#include "engine/ui/func/IDestroyable.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

// Small display-object operations.
class CObjectUtil {
public:
    using Ptr = platform::display::DisplayObjectPtr;
    static void removeAllChildren(platform::display::DisplayObjectContainer& container);
    // Detaches the object when it has a parent, then runs its destroy() when it is an IDestroyable.
    static void destroyObject(const Ptr& object);
    static void replaceDisplayObject(const Ptr& replaced, const Ptr& replacement);
    static void wrapDisplayObject(const Ptr& object,
                                  const std::shared_ptr<platform::display::DisplayObjectContainer>& wrapper);
};

}  // namespace zentrove
