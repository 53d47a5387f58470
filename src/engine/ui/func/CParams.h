#pragma once
#include <string>

#include "engine/module/IGameModule.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// Applies a parameter object to a node by property name: the texts "true" and
// "false" become booleans; a key the node cannot set is skipped with a debug
// line, and the other keys are still applied.
class CParams {
public:
    static void apply(platform::display::DisplayObject& node, const Params& params);
};

}  // namespace zentrove
