/*
 * Runs the script of one tutorial battle: initialize binds the shared instance to a screen and a
 * message feeder, start feeds the opening of round 1, and the turn-start event then locks the
 * player's card. The screen is held weakly and the feeder as a raw pointer, so the feeder has to
 * stay alive until dispose.
 */
#include "game/ui/battle/guide2/controller/BattleGuideController2.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/guide2/BattleGuideView2.h"
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::battleguide2 {

BattleGuideController2& BattleGuideController2::o() {
    static BattleGuideController2 instance;
    return instance;
}

void BattleGuideController2::initialize(const std::shared_ptr<BattleGuideView2>& view, BattleGuideNetController2* net) {
    _listening.clear();
    _battleView = view;
    _battleNetController = net;
    // The instance is reused, so the count restarts here; the nextStep below makes it 1,
    // GUIDESTEP_LOCKMYCARD.
    guideStep = 0;
    auto& bus = CEventBus::sharedBus();
    // Only the turn's start matters here: the player has no soldiers, so the chosen count never changes.
    _listening.listen(bus, "KBattlePlayerStartChoose", [this] { onPlayerStartChoose(); });
    nextStep();
}

void BattleGuideController2::start() {
    if (!_battleNetController) {
        CToolLog::o().error("[BattleGuideController2] start without a command controller; nothing is fed");
        return;
    }
    // The order is the protocol's: duel, round 1 record, round start, then the choice of player2,
    // who opens that round.
    _battleNetController->simulateStartDuel();
    _battleNetController->simulateRound1BroadcastDuel();
    _battleNetController->simulateRound1Start();
    _battleNetController->simulateRound1OppoChoose();
}

void BattleGuideController2::dispose() {
    _listening.clear();
    _battleView.reset();
    _battleNetController = nullptr;
}

void BattleGuideController2::nextStep() { ++guideStep; }

void BattleGuideController2::onPlayerStartChoose() {
    auto view = _battleView.lock();
    if (!view || view->disposed()) return;
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    if (round && round->isMyTurn()) view->lockMyCard();
}

}  // namespace zentrove::battleguide2
