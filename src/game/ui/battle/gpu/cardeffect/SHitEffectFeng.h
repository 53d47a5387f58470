#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The wind hit.
class SHitEffectFeng : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "wind"; }
    uint32_t color() const override { return 0x9CF0B0; }
    const char* soundName() const override { return "hitcard_feng"; }
    double soundTime() const override { return 0; }
};

}  // namespace zentrove
