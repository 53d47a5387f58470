/*
 * Describes the fire hit by its name, its sound and a sound time of a third of a second, and
 * starts that sound through the base's scheduler instead of the base's own way of playing.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The fire hit.
class SHitEffectHuo : public SHitEffectBase {
public:
    // The sound's own time in seconds.
    static constexpr double SOUND_FIGURE = 1.0 / 3;

    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "fire"; }
    const char* soundName() const override { return "hitcard_huo"; }
    double soundTime() const override { return SOUND_FIGURE; }

protected:
    void _playSound() override { _scheduleSound(); }
    void _showEffect() override;
};

}  // namespace zentrove
