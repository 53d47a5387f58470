#include "game/ui/battle/newLevelGuide/level5/BattleGuideController.h"

#include "game/ui/battle/object/Round.h"

namespace zentrove::newLevelGuide::level5 {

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
    if (count >= BattleGuideView::SOLDIERS) {
        // Above three the count goes back to three; that change comes here once more and points the same way.
        v->setChoosedSoliderNum(BattleGuideView::SOLDIERS);
        v->pointStartButton();
    } else if (round.roundNum() == 1) {
        v->pointSoldierHalf();
    } else {
        v->pointSoldier();
    }
}

}  // namespace zentrove::newLevelGuide::level5
