/*
 * Describes the water hit and adds the inherited offset to its sound time, so an offset of 0.5
 * gives about 1.33 seconds. The flight and splash are private steps that follow from _showEffect.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The water hit.
class SHitEffectShui : public SHitEffectBase {
public:
    // The sound's own time in seconds.
    static constexpr double SOUND_FIGURE = 5.0 / 6;

    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "water"; }
    const char* soundName() const override { return "hitcard_shui"; }
    double soundTime() const override { return SOUND_FIGURE + _soundOffset; }

protected:
    void _playSound() override { _scheduleSound(); }
    void _showEffect() override;

private:
    void _fly();
    void _splash();
};

}  // namespace zentrove
