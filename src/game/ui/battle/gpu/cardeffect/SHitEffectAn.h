#pragma once
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The dark hit.
class SHitEffectAn : public SHitEffectBase {
public:
    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "dark"; }
    uint32_t color() const override { return 0x6A2A9A; }
    const char* soundName() const override { return "hitcard_an"; }
    double soundTime() const override { return 13.0 / 30; }

protected:
    // Dark does not shatter: the target fades and stays hidden in its row.
    void bombCard() override;
};

}  // namespace zentrove
