/*
 * Describes the earth hit, schedules its sound through the base, and adds the inherited offset to
 * the sound time: about 0.27 second with no offset, 0.77 with an offset of 0.5.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The earth hit.
class SHitEffectTu : public SHitEffectBase {
public:
    // The sound's own time in seconds.
    static constexpr double SOUND_FIGURE = 8.0 / 30;

    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "earth"; }
    const char* soundName() const override { return "hitcard_tu"; }
    double soundTime() const override { return SOUND_FIGURE + _soundOffset; }

protected:
    void _playSound() override { _scheduleSound(); }
    void _showEffect() override;
};

}  // namespace zentrove
