#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"

#include "engine/utils/CToolLog.h"

namespace zentrove::battleguide2 {

namespace {
void notYet(const char* what) {
    CToolLog::o().debug(std::string("BattleGuideNetController2: ") + what + " is not built yet");
}
}  // namespace

Json BattleGuideNetController2::getDuelData() {
    notYet("getDuelData");
    return Json::object();
}

void BattleGuideNetController2::simulateStartDuel() { notYet("simulateStartDuel"); }
void BattleGuideNetController2::simulateRound1BroadcastDuel() { notYet("simulateRound1BroadcastDuel"); }
void BattleGuideNetController2::simulateRound1Start() { notYet("simulateRound1Start"); }
void BattleGuideNetController2::simulateRound1OppoChoose() { notYet("simulateRound1OppoChoose"); }
void BattleGuideNetController2::simulateRoundEnd() { notYet("simulateRoundEnd"); }
void BattleGuideNetController2::simulateRound2BroadcastDuel() { notYet("simulateRound2BroadcastDuel"); }
void BattleGuideNetController2::simulateRound2Start() { notYet("simulateRound2Start"); }
void BattleGuideNetController2::simulateRound2OppoChoose() { notYet("simulateRound2OppoChoose"); }
void BattleGuideNetController2::simulateRound2End() { notYet("simulateRound2End"); }
void BattleGuideNetController2::simulateDuelEnd() { notYet("simulateDuelEnd"); }

void BattleGuideNetController2::_onDuelEnd(const Json&) { notYet("_onDuelEnd"); }
void BattleGuideNetController2::_notifyServerReady() {}
void BattleGuideNetController2::_onReconnectServer() {}

}  // namespace zentrove::battleguide2
