#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

class TipEffect;

// At most one looping glow per target button. Targets are held weakly: a
// button that is otherwise gone does not stay alive because of its glow.
class TipEffectManager {
public:
    // Builds the glow of the type (0 and unknown: the plain glow; 1 to 3: the
    // button glows) into parent, replacing the target's earlier glow. The glow
    // keeps its own position: parent is placed where the glow belongs.
    static std::shared_ptr<TipEffect> addTipEffect(const platform::display::DisplayObject& target,
                                                   platform::display::DisplayObjectContainer& parent, int type = 0);
    // Takes the target's glow away; nothing when it has none.
    static void removeTipEffect(const platform::display::DisplayObject& target);
    static void removeAllTipEffects();
    // The target's glow; null when it has none.
    static std::shared_ptr<TipEffect> tipEffectOf(const platform::display::DisplayObject& target);
    // Glows of targets still alive.
    static size_t count();

    static std::shared_ptr<TipEffect> create(int type);
};

}  // namespace zentrove
