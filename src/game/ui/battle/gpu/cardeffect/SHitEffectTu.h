#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The earth hit.
class SHitEffectTu : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "earth"; }
    uint32_t color() const override { return 0xB07A3A; }
    const char* soundName() const override { return "hitcard_tu"; }
    double soundTime() const override { return 0; }
};

}  // namespace zentrove
