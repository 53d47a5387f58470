#include "game/ui/battle/newLevelGuide/level3/BattleGuideController.h"

#include "game/ui/battle/object/Round.h"

namespace zentrove::newLevelGuide::level3 {

BattleGuideController& BattleGuideController::o() {
    static BattleGuideController instance;
    return instance;
}

void BattleGuideController::onStartChoose(Round& round) {
    auto v = view();
    if (!v) return;
    if (round.roundNum() == 1) v->lockMyCardRound1();
    else v->lockMyCardRound2();
}

void BattleGuideController::onSoldierNumChanged(Round& round, int count) {
    auto v = view();
    if (!v) return;
    // Round 1 wants no soldiers: the start button is the way on, whatever the count.
    if (round.roundNum() == 1 || count == v->_remainSoliderNum) v->pointStartButton();
    else v->pointSoldier();
}

}  // namespace zentrove::newLevelGuide::level3
