/*
 * Plays a clip on the attacker, then one on the target whose end breaks that card.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectGuang.h"

#include "game/ui/battle/BattleCardView.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

void SHitEffectGuang::_showEffect() {
    // No callback: the timer below starts the next step, not this clip's end.
    _showCpuEffect(from().get(), "battle.skill_hitcard_guang_1", nullptr, -139.6, -150.1, true);
    _after(7.0 / 30, [this] {
        auto clip = _showCpuEffect(
            target().get(), "battle.skill_hitcard_guang_2", [this] { bombCard(); }, -71.8, -82.25);
        if (clip) clip->setScaleX(1.321747);
    });
}

}  // namespace zentrove
