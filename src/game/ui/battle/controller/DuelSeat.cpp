#include "game/ui/battle/controller/DuelSeat.h"

#include "engine/engine/CEngine.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/ui/battle/BattleView.h"

namespace zentrove {

namespace {
Duel* duel() {
    auto* module = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataModuleDuel>(CDataModuleDuel::NAME);
    return module ? module->duel() : nullptr;
}
}  // namespace

double DuelSeat::battleSpeed() { return CSystemSettingManager::getBattleSpeed(); }

std::string DuelSeat::myCardPrefix() {
    auto* d = duel();
    return !d || d->myPlayerName() != "player2" ? "card1_" : "card2_";
}

std::string DuelSeat::oppoCardPrefix() { return myCardPrefix() == "card1_" ? "card2_" : "card1_"; }

std::optional<DuelSeat::Chosen> DuelSeat::chosenCards() { return std::nullopt; }

DuelSeat::RoundChoices DuelSeat::roundChoices(const std::shared_ptr<Round>&) { return {}; }

nlohmann::json DuelSeat::roundOperations(const std::shared_ptr<Round>&) { return nlohmann::json::array(); }

nlohmann::json DuelSeat::currentRoundRef() { return nullptr; }

int DuelSeat::battleType() { return 0; }

platform::display::DisplayObjectContainer* DuelSeat::gpuLayer(BattleView&) { return nullptr; }

}  // namespace zentrove
