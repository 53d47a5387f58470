/*
 * Holds the tutorial's step counter and answers battle events with locks on the screen, each event
 * counting only in its own step. initialize has to come before start, which does nothing without a
 * net controller. The instance outlives the battles, so dispose must let go of the view and the
 * controller when one ends.
 */
#include "game/ui/battle/guide/controller/BattleGuideController.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/guide/BattleGuideView.h"
#include "game/ui/battle/guide/controller/BattleGuideNetController.h"

namespace zentrove::battleguide {

BattleGuideController& BattleGuideController::o() {
    static BattleGuideController instance;
    return instance;
}

void BattleGuideController::initialize(const std::shared_ptr<BattleGuideView>& view, BattleGuideNetController* net) {
    // Dropped first, so that binding a second battle does not leave every event handled twice.
    _listening.clear();
    _battleView = view;
    _battleNetController = net;
    guideStep = 0;
    auto& bus = CEventBus::sharedBus();
    _listening.listen(bus, CEventConsts::KBattlePlayerStartChoose, [this] { onStartChoose(); });
    _listening.listen(bus, "KBattleSoliderNumChanged",
                      [this](platform::Event&, const Json& data) { onSoldierNumChanged(LooseValue::whole(data, 0)); });
    // Heard as the battle's other scripts do; nothing follows from it here.
    _listening.listen(bus, "KBattleAllAnimEnd", [] {});
    // Takes the counter from 0 to 1, GUIDESTEP_LOCKMYCARD. No handler here makes the move from 1
    // to 2; that takes an outside call to nextStep.
    nextStep();
}

void BattleGuideController::start() {
    if (!_battleNetController) return;
    // Held in the queue until the screen is built.
    _battleNetController->simulateStartDuel();
    _battleNetController->simulateRound1Start();
}

void BattleGuideController::dispose() {
    _listening.clear();
    _battleView.reset();
    _battleNetController = nullptr;
}

void BattleGuideController::nextStep() { ++guideStep; }

void BattleGuideController::onStartChoose() {
    if (guideStep != GUIDESTEP_LOCKMYCARD) return;
    if (auto view = _battleView.lock(); view && !view->disposed()) view->lockMyCard();
}

void BattleGuideController::onSoldierNumChanged(int count) {
    if (guideStep != GUIDESTEP_LOCKSOLDIER || count < ALL_SOLDIERS) return;
    auto view = _battleView.lock();
    if (!view || view->disposed()) return;
    // The step goes from 2 to 3 before the number is set, so a change event raised by that setter
    // is turned away above and cannot run this twice.
    nextStep();
    view->setChoosedSoliderNum(ALL_SOLDIERS);
    view->lockStartFightButton();
}

}  // namespace zentrove::battleguide
