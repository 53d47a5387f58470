/*
 * Supplies the light hit's name, colour and sound with a sound time of zero, and leaves the
 * showing itself to the base class.
 */
#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The light hit.
class SHitEffectGuang : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "light"; }
    uint32_t color() const override { return 0xFFFFF0; }
    const char* soundName() const override { return "hitcard_guang"; }
    double soundTime() const override { return 0; }
};

}  // namespace zentrove
