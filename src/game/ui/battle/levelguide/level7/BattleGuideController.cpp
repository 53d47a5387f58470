/*
 * Waits for the turn-start event and has the level's own screen show its hint if the story turn is
 * the first and the player's. The screen is looked up again at each event, so one that is gone or
 * disposed is skipped.
 */
#include "game/ui/battle/levelguide/level7/BattleGuideController.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/newLevelGuide/StoryTurn.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::levelguide::level7 {

BattleGuideController& BattleGuideController::o() {
    static BattleGuideController instance;
    return instance;
}

void BattleGuideController::initialize(const std::shared_ptr<BattleView>& view) {
    // Drops the previous battle's subscription, so the handler is not registered twice.
    dispose();
    // Kept even if the check below fails; battleView() then still answers, but no event is heard.
    _battleView = view;
    if (!std::dynamic_pointer_cast<BattleGuideView>(view)) {
        CToolLog::o().error("levelguide.level7.BattleGuideController: the battle screen is not the level's, no hint");
        return;
    }
    _listening.listen(CEventBus::sharedBus(), CEventConsts::KBattlePlayerStartChoose, [this] { onStartChoose(); });
}

void BattleGuideController::dispose() { _listening.clear(); }

void BattleGuideController::onStartChoose() {
    auto view = std::dynamic_pointer_cast<BattleGuideView>(_battleView.lock());
    if (!view || view->disposed()) return;
    const auto turn = newLevelGuide::StoryTurn::now();
    if (turn.first && turn.round->isMyTurn()) view->lockMyCardRound1();
}

}  // namespace zentrove::levelguide::level7
