#include "game/ui/battle/gpu/cardeffect/SHitEffectAn.h"

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
// Half a turn, gone and shrunk to nothing.
const platform::TweenLib::Values VANISH = {{"rotation", 180}, {"alpha", 0}, {"scaleX", 0}, {"scaleY", 0}};
}  // namespace

void SHitEffectAn::_showEffect() {
    auto clip = _showCpuEffect(
        from().get(), "battle.skill_hitcard_an", [this] { _fly(); }, 0, 0, true);
    if (!clip) return;
    clip->setScaleX(1.278687);
    clip->setScaleY(1.278687);
}

void SHitEffectAn::_fly() {
    const Point end = targetPoint();
    _anMC = _addGpuClip("mc_hitcard_an", launchPoint(), 0.095);
    if (!_anMC) {
        _fade();
        return;
    }
    _tween(_anMC, 17.0 / 30, {.props = {{"x", end.x}, {"y", end.y}, {"scaleX", 1}, {"scaleY", 1}}},
           [this] { _fade(); });
}

void SHitEffectAn::_fade() {
    auto twin = target()->sBattleCardView();
    // Without the dark clip the card's own fade ends the step.
    std::function<void()> cardDone;
    if (!_anMC) cardDone = [this] { _vanish(); };
    _tween(twin, 29.0 / 30, {.props = VANISH, .ease = platform::Ease::cubicIn, .delay = 7.0 / 30}, cardDone);
    if (_anMC)
        _tween(_anMC, 1.1, {.props = VANISH, .ease = platform::Ease::cubicIn, .delay = 19.0 / 30},
               [this] { _vanish(); });
}

void SHitEffectAn::_vanish() {
    _removeArt(_anMC);
    _anMC.reset();
    auto t = target();
    auto twin = t->sBattleCardView();
    twin->setRotation(0);
    twin->setAlpha(1);
    twin->setScaleX(1);
    twin->setScaleY(1);
    // Dark does not break the card: it stays in its row, hidden.
    t->setVisible(false);
    complete();
}

}  // namespace zentrove
