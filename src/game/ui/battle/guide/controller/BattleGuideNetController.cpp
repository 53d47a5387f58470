#include "game/ui/battle/guide/controller/BattleGuideNetController.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/guide/BattleGuideGateEndView.h"
#include "game/ui/battle/guide/BattleGuideView.h"
#include "game/ui/battle/guide/controller/BattleGuideAnimationController.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove::battleguide {

namespace {

constexpr const char* FLOW_MODULE = "CModuleBattleGuide";

enum class Stage { Record, Start, End };

Json player1(Stage stage) {
    Json card = {{"cardid", 80003}, {"win", stage == Stage::End}, {"used", stage == Stage::End}, {"exp", 0}};
    Json p = {{"name", "player1"},
              {"nickname", "拜伦"},
              {"headpic", "card_head_8000_1.png"},
              {"level", 1},
              {"exp", 0},
              {"life", 12},
              {"lifeStart", 12},
              {"soldierStart", 12},
              {"remainSoldierNum", stage == Stage::End ? 0 : 12},
              {"cardList", Json::array({card})}};
    if (stage == Stage::End) {
        p["titleid"] = 1;
        p["escape"] = false;
    }
    return p;
}

Json player2(Stage stage) {
    // The opponent's card id is text until the end message, which gives it as a number.
    Json card = {
        {"cardid", stage == Stage::End ? Json(40071) : Json("40071")}, {"win", false}, {"used", stage == Stage::End}};
    const int remain = stage == Stage::Record ? 12 : stage == Stage::Start ? 3 : 0;
    Json p = {{"name", "player2"},
              {"nickname", "西蒙"},
              {"headpic", "card_head_4007_1.png"},
              {"level", "1"},
              {"exp", 0},
              {"titleid", 1001},
              {"life", stage == Stage::End ? 8 : 12},
              {"lifeStart", 12},
              {"soldierStart", 12},
              {"remainSoldierNum", remain},
              {"cardList", Json::array({card})}};
    if (stage == Stage::End) p["escape"] = false;
    return p;
}

Json cannedDuel(Stage stage) {
    Json d = {{"currentRound", stage == Stage::End ? 2 : 1},
              {"myPlayerName", "player1"},
              {"duelid", BattleGuideNetController::DUEL_ID},
              {"player1", player1(stage)},
              {"player2", player2(stage)}};
    if (stage == Stage::End) d["firstPlayer"] = "player1";
    return d;
}

Json command(const char* subroute) {
    return {{"route", BattleNetController::PUSH_ROUTE},
            {"subroute", subroute},
            {"duelid", BattleGuideNetController::DUEL_ID}};
}

Json roundEndOperations() {
    return Json::array({
        {{"step", "calStrength"}},
        {{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", Json::array({"card2_0"})}},
        {{"step", "end"}, {"source", "card1_0"}},
        {{"step", "trigger"}, {"type", 28}, {"source", "card1_0"}, {"target", Json::array({"player2"})}},
        {{"step", "resolve"},
         {"type", 1},
         {"source", "card1_0"},
         {"target", Json::array({{{"name", "player2"}, {"life", 8}, {"dir", -3}}})}},
        {{"step", "end"}, {"source", "card1_0"}},
    });
}

}  // namespace

BattleGuideNetController::~BattleGuideNetController() { _roundEnd.reset(); }

Json BattleGuideNetController::getDuelData() { return {{"duel", cannedDuel(Stage::Record)}}; }

void BattleGuideNetController::simulateStartDuel() {
    // The first command has neither route nor top-level duel id.
    _onNetworkBattleCommand({{"subroute", "onDuelStart"}, {"duel", cannedDuel(Stage::Start)}});
}

void BattleGuideNetController::simulateRound1Start() {
    Json m = command("onRoundStart");
    m["round"] = {{"roundNum", 1},
                  {"state", 1},
                  {"myPlayerName", "player1"},
                  {"firstPlayerName", "player1"},
                  {"chooseTotalTime", 34000},
                  {"operations", Json::array()}};
    _onNetworkBattleCommand(m);
}

void BattleGuideNetController::simulateOppoChoose() {
    Json m = command("onPlayerChoosed");
    m["choose"] = {{"playerName", "player2"}, {"cardIndex", 0}};
    m["round"] = {{"state", 3}};
    _onNetworkBattleCommand(m);
}

void BattleGuideNetController::simulateRoundEnd() {
    Json m = command("onRoundEnd");
    m["round"] = {{"roundNum", 1},
                  {"state", 4},
                  {"myPlayerName", "player1"},
                  {"firstPlayerName", "player1"},
                  {"player1Choose", {{"cardIndex", 0}, {"soldierNum", 12}}},
                  {"player2Choose", {{"cardIndex", 0}, {"soldierNum", 3}}},
                  {"result", {{"winner", "myself"}}},
                  {"operations", roundEndOperations()}};
    _onNetworkBattleCommand(m);
}

void BattleGuideNetController::simulateDuelEnd() {
    Json m = command("onDuelEnd");
    m["duelEnd"] = {{"reward", {{"coin", 0}, {"exp", 0}}}, {"win", true}};
    m["duel"] = cannedDuel(Stage::End);
    _onNetworkBattleCommand(m);
}

void BattleGuideNetController::dispose() {
    _roundEnd.reset();
    // The screen must not call into a controller that is going.
    if (auto* view = dynamic_cast<BattleGuideView*>(battleView()); view && view->netController == this)
        view->netController = nullptr;
    BattleNetController::dispose();
}

void BattleGuideNetController::_onRoundEnd(const Json& data) {
    auto* module = CDataModuleDuel::registered();
    const auto held = CDataModuleDuel::current();
    const auto& roundData = TableValue::cell(data, "round");
    if (held && roundData.is_object()) held->setRoundData(roundData);
    if (module && held) module->setDuel(held);
    auto view = _battleView.lock();
    const auto round = held ? held->getCurrentRound() : nullptr;
    if (!view || !round) {
        CToolLog::o().info("[BattleGuideNetController] no screen or round for the round end; it finishes at once");
        BattleNetController::_onRoundEnd(data);
        return;
    }
    // The canned round end plays at once, with the script's stops.
    _roundEnd = std::make_shared<BattleGuideAnimationController>(view.get());
    _roundEnd->setRound(round);
    auto running = _roundEnd;
    running->start();
}

void BattleGuideNetController::_onDuelEnd(const Json& data) {
    auto* module = CDataModuleDuel::registered();
    const auto held = CDataModuleDuel::current();
    const auto& duelData = TableValue::cell(data, "duel");
    if (held && duelData.is_object()) held->refreshWithData(duelData);
    if (module && held) module->setDuel(held);
    Json params = Json::object();
    params["duel"] = held ? held->toJson() : Json(nullptr);
    const auto& end = TableValue::cell(data, "duelEnd");
    params["reward"] = TableValue::cell(end, "reward");
    params["win"] = TableValue::cell(end, "win");

    auto gate = std::make_shared<BattleGuideGateEndView>([] { CEngine::exitModule(FLOW_MODULE); });
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair || !pair->gpuScene) {
        // Nothing to show the closing gate on: the flow ends here rather than hang.
        CToolLog::o().error("[BattleGuideNetController] no paired scene runs at the duel's end; the tutorial ends");
        CEngine::exitModule(FLOW_MODULE);
        return;
    }
    pair->gpuScene->aboveLayer().addChild(gate);
    gate->refreshData(params);
}

void BattleGuideNetController::_notifyServerReady() {}

void BattleGuideNetController::_onReconnectServer() {}

}  // namespace zentrove::battleguide
