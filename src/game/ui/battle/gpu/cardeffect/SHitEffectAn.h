#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove {

// The dark hit.
class SHitEffectAn : public SHitEffectBase {
public:
    // The sound's own time in seconds.
    static constexpr double SOUND_FIGURE = 24.0 / 30;

    using SHitEffectBase::SHitEffectBase;
    const char* elementName() const override { return "dark"; }
    const char* soundName() const override { return "hitcard_an"; }
    double soundTime() const override { return SOUND_FIGURE + _soundOffset; }

protected:
    void _playSound() override { _scheduleSound(); }
    void _showEffect() override;

private:
    void _fly();
    void _fade();
    void _vanish();
    // The travelling dark clip while it flies and fades.
    std::shared_ptr<platform::display::DisplayObject> _anMC;
};

}  // namespace zentrove
