/*
 * Turns choice events into hints on the level's view, and does nothing when the current view is of
 * another type.
 */
#include "game/ui/battle/newLevelGuide/level2/BattleGuideController.h"

#include "game/ui/battle/newLevelGuide/level2/BattleGuideView.h"

namespace zentrove::newLevelGuide::level2 {

BattleGuideController& BattleGuideController::o() {
    static BattleGuideController instance;
    return instance;
}

std::shared_ptr<BattleGuideView> BattleGuideController::view() const {
    return std::dynamic_pointer_cast<BattleGuideView>(battleView());
}

void BattleGuideController::onStartChoose(Round&) {
    if (auto v = view()) v->lockMyCardRound1();
}

void BattleGuideController::onSoldierNumChanged(Round&, int count) {
    auto v = view();
    if (!v) return;
    // With 5 soldiers left, a count of 4 points at the soldiers and 5 at the start button.
    if (count >= v->_remainSoliderNum) v->pointStartButton();
    else v->pointSoldier();
}

}  // namespace zentrove::newLevelGuide::level2
