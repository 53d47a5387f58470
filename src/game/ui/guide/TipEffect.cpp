/*
 * Moves the glow clip out of a freshly created holder and makes it this node's child, so sizes set
 * here act on the clip itself. Without the clip the node stays empty and the setters do nothing.
 */
#include "game/ui/guide/TipEffect.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

void TipEffect::setWidth(double w) {
    if (_effect) _effect->setWidth(w);
}

void TipEffect::setHeight(double h) {
    if (_effect) _effect->setHeight(h);
}

void TipEffect::takeEffectFrom(const std::string& linkage) {
    auto cls = CClass::getClassDirect(linkage, BUNDLE);
    auto holder = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(cls ? cls->create() : nullptr);
    _effect = holder ? holder->getChildByName(EFFECT_CHILD) : nullptr;
    if (!_effect) {
        CToolLog::o().error("TipEffect: no " + std::string(EFFECT_CHILD) + " in class " + linkage + " of " + BUNDLE);
        return;
    }
    // The clip is detached from its holder before it joins this node; the holder is then let go.
    holder->removeChild(_effect);
    addChild(_effect);
}

}  // namespace zentrove
