/*
 * Turns two bus events into calls of a level's script. myTurn() is asked again at each event, so
 * one that arrives without a live view, a duel or a round, or outside the player's turn, is
 * dropped.
 */
#include "game/ui/battle/newLevelGuide/StoryLevelController.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::newLevelGuide {

void StoryLevelController::initialize(const std::shared_ptr<BattleView>& view) {
    // Earlier subscriptions go first; otherwise a second initialize() would have each event
    // delivered twice.
    dispose();
    _battleView = view;
    _listening = true;
    auto& bus = CEventBus::sharedBus();
    _bus.listen(bus, "KBattlePlayerStartChoose", [this](platform::Event&, const Json&) {
        if (auto round = myTurn()) onStartChoose(*round);
    });
    _bus.listen(bus, "KBattleSoliderNumChanged", [this](platform::Event&, const Json& data) {
        if (auto round = myTurn()) onSoldierNumChanged(*round, LooseValue::whole(data));
    });
}

void StoryLevelController::dispose() {
    _bus.clear();
    _listening = false;
}

std::shared_ptr<Round> StoryLevelController::myTurn() const {
    auto view = battleView();
    if (!view || view->disposed()) return nullptr;
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    return round && round->isMyTurn() ? round : nullptr;
}

}  // namespace zentrove::newLevelGuide
