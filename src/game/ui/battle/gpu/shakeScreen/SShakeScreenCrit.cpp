/*
 * Ties the critical shake to a side: each constructor takes the struck player's panel from the
 * battle view, or null without a view, and each half test compares a button's y with the stage's
 * middle. A y exactly on the middle belongs to neither half.
 */
#include "engine/appconfig/CApplicationConfig.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritMine.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritOppo.h"

namespace zentrove {

namespace {
// Dividing by 2.0 keeps the fraction: a height of 641 gives 320.5.
double middle() { return CApplicationConfig::o().STAGE_HEIGHT / 2.0; }
}  // namespace

SShakeScreenCritMine::SShakeScreenCritMine(BattleView* battleView, std::function<void()> onComplete)
    : SShakeScreenCritBase(battleView, std::move(onComplete)),
      _oppoPlayerPanel(battleView ? battleView->oppoPlayerPanel() : nullptr) {}

bool SShakeScreenCritMine::onStruckHalf(double y) const { return y < middle(); }

SShakeScreenCritOppo::SShakeScreenCritOppo(BattleView* battleView, std::function<void()> onComplete)
    : SShakeScreenCritBase(battleView, std::move(onComplete)),
      _myPlayerPanel(battleView ? battleView->myPlayerPanel() : nullptr) {}

bool SShakeScreenCritOppo::onStruckHalf(double y) const { return y > middle(); }

}  // namespace zentrove
