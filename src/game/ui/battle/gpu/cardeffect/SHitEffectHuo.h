#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The fire hit.
class SHitEffectHuo : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "fire"; }
    uint32_t color() const override { return 0xFF5A1E; }
    const char* soundName() const override { return "hitcard_huo"; }
    double soundTime() const override { return 1.0 / 3; }
};

}  // namespace zentrove
