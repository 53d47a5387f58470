/*
 * Gives the thunder hit its name, colour and sound, with a sound time of 1/15 second, and declares
 * its ball and strike.
 */
#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The thunder hit.
class SHitEffectLei : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "thunder"; }
    uint32_t color() const override { return 0xFFF060; }
    const char* soundName() const override { return "hitcard_lei"; }
    double soundTime() const override { return 1.0 / 15; }
};

}  // namespace zentrove
