/*
 * Runs the water hit in three steps: a clip on the card it comes from, a bolt flying to the
 * target, and a splash as the card breaks. The end of one step starts the next.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectShui.h"

#include <cmath>

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

void SHitEffectShui::_showEffect() {
    _showCpuEffect(
        from().get(), "battle.skill_hitcard_shui_1", [this] { _fly(); }, 0, 0, true);
}

void SHitEffectShui::_fly() {
    const Point start = launchPoint(), end = targetPoint();
    auto bolt = _addGpuImage("img_hitcard_shui", start);
    if (!bolt) {
        _splash();
        return;
    }
    // Its left side leads.
    double angle = std::atan((end.y - start.y) / (end.x - start.x));
    // Equal points divide 0 by 0, which gives NaN; a vertical flight gives an infinity, whose
    // arctangent is a usable quarter turn.
    if (std::isnan(angle)) angle = 0;
    // The arctangent covers just half the directions. From (0, 0) to (100, 100) it gives 45
    // degrees, and the added half turn makes 225.
    if (!(end.x < start.x)) angle += M_PI;
    bolt->setRotation(angle * 180 / M_PI);
    _tween(bolt, 0.3, {.props = {{"x", end.x}, {"y", end.y}, {"scaleX", 0.836}, {"scaleY", 0.836}}}, [this, bolt] {
        _removeArt(bolt);
        _splash();
    });
}

void SHitEffectShui::_splash() {
    auto t = target();
    auto splash = _showCpuEffect(t.get(), "battle.skill_hitcard_shui_2", nullptr, -50.65, -71.1);
    auto* screen = _battleView.get();
    if (splash && screen) {
        // On the screen, where it stays in sight once the shatter hides the card.
        const auto at = screen->globalToLocal(t->localToGlobal({splash->x(), splash->y()}));
        splash->setX(at.x);
        splash->setY(at.y);
        splash->setScaleX(2.0513 * t->scaleX());
        splash->setScaleY(2.0513 * t->scaleY());
        screen->addChild(splash);
    }
    bombCard();
}

}  // namespace zentrove
