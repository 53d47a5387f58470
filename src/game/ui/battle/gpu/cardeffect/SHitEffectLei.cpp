/*
 * Flies a ball from the launch point to the target, then strikes the card with an enlarged classic
 * clip whose end breaks it.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectLei.h"

#include "game/ui/battle/BattleCardView.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

void SHitEffectLei::_showEffect() {
    const Point end = targetPoint();
    auto ball = _addGpuClip("mc_hitcard_lei", launchPoint(), 0.641);
    // Without a ball there is no flight to wait for, so the strike comes at once.
    if (!ball) {
        _strike();
        return;
    }
    _tween(ball, 17.0 / 30, {.props = {{"x", end.x}, {"y", end.y}, {"scaleX", 1}, {"scaleY", 1}}}, [this, ball] {
        _removeArt(ball);
        _strike();
    });
}

void SHitEffectLei::_strike() {
    auto clip = _showCpuEffect(target().get(), "battle.skill_hitcard_lei", [this] { bombCard(); });
    if (!clip) return;
    clip->setScaleX(1.424652);
    clip->setScaleY(1.424652);
}

}  // namespace zentrove
