/*
 * Plays the fire hit as one classic clip on the target card, whose end breaks the card.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectHuo.h"

#include "game/ui/battle/BattleCardView.h"

namespace zentrove {

void SHitEffectHuo::_showEffect() {
    _showCpuEffect(
        target().get(), "battle.skill_hitcard_huo", [this] { bombCard(); }, 223.5, 147.45);
}

}  // namespace zentrove
