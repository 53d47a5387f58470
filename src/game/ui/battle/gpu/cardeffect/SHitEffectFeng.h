/*
 * Plugs the wind element's art and sound time into the base's fixed run.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The wind hit.
class SHitEffectFeng : public SHitEffectBase {
public:
    // The sound's own time in seconds.
    static constexpr double SOUND_FIGURE = 7.0 / 30;

    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "wind"; }
    const char* soundName() const override { return "hitcard_feng"; }
    // With the default offset this is 7/30 - 11/30 = -4/30, below 0, so the sound plays on the
    // next frame.
    double soundTime() const override { return SOUND_FIGURE + _soundOffset; }

protected:
    void _playSound() override { _scheduleSound(); }
    void _showEffect() override;

private:
    std::vector<std::shared_ptr<platform::display::DisplayObject>> _gusts;
};

}  // namespace zentrove
