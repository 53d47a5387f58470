#include "game/ui/battle/guide2/controller/BattleGuideController2.h"

#include "engine/utils/CToolLog.h"
#include "game/ui/battle/guide2/BattleGuideView2.h"

namespace zentrove::battleguide2 {

BattleGuideController2& BattleGuideController2::o() {
    static BattleGuideController2 instance;
    return instance;
}

void BattleGuideController2::initialize(const std::shared_ptr<BattleGuideView2>& view, BattleGuideNetController2* net) {
    _battleView = view;
    _battleNetController = net;
    guideStep = 0;
    nextStep();
}

void BattleGuideController2::start() {
    CToolLog::o().debug(std::string("BattleGuideController2: start is not built yet"));
}

void BattleGuideController2::dispose() {
    _battleView.reset();
    _battleNetController = nullptr;
}

void BattleGuideController2::nextStep() { ++guideStep; }

}  // namespace zentrove::battleguide2
