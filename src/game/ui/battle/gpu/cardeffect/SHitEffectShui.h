#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The water hit.
class SHitEffectShui : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "water"; }
    uint32_t color() const override { return 0x3AA0FF; }
    const char* soundName() const override { return "hitcard_shui"; }
    double soundTime() const override { return 7.0 / 15; }
};

}  // namespace zentrove
