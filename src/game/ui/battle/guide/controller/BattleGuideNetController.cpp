/*
 * Plays the server's part in a scripted one-round battle by building fixed JSON messages and
 * passing them to _onNetworkBattleCommand. Two of them come back through overrides: _onRoundEnd
 * stores the round and starts the scripted animation, _onDuelEnd opens the closing gate. The
 * messages are meant to be sent in the order the simulate methods stand in, because their numbers
 * build on one another. Once disposed, the controller sends and handles none of them.
 */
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

// The points at which the duel is described: the record from getDuelData, the onDuelStart message
// and the onDuelEnd message.
enum class Stage { Record, Start, End };

// The player's 12 soldiers are all spent in the single round, so 12 remain until the end message
// and 0 in it. This must agree with player1Choose in simulateRoundEnd.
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
    // The opponent has 12 soldiers in the record, 3 in the start message and 0 at the end; those 3
    // are what player2Choose stakes in the round end.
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

// At the end currentRound is already 2, though round 1 is the only one played.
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

// The operations are listed in playing order, and each trigger is closed by an end with the same
// source. The attack of type 28 must stand before its resolve, as the skill player stops there to
// explain it. The life of 8 in the resolve has to match player2 at Stage::End, or the figure would
// jump when the duel record is refreshed.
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

// Static, so the duel record can be had before a controller exists.
Json BattleGuideNetController::getDuelData() { return {{"duel", cannedDuel(Stage::Record)}}; }

void BattleGuideNetController::simulateStartDuel() {
    if (_disposed) return;
    // The first command has neither route nor top-level duel id.
    _onNetworkBattleCommand({{"subroute", "onDuelStart"}, {"duel", cannedDuel(Stage::Start)}});
}

void BattleGuideNetController::simulateRound1Start() {
    if (_disposed) return;
    Json m = command("onRoundStart");
    m["round"] = {{"roundNum", 1},
                  {"state", 1},
                  {"myPlayerName", "player1"},
                  {"firstPlayerName", "player1"},
                  {"chooseTotalTime", 34000},
                  {"operations", Json::array()}};
    _onNetworkBattleCommand(m);
}

// Tells which card the opponent took but not how many soldiers went with it; that number first
// appears in the round end.
void BattleGuideNetController::simulateOppoChoose() {
    if (_disposed) return;
    Json m = command("onPlayerChoosed");
    m["choose"] = {{"playerName", "player2"}, {"cardIndex", 0}};
    m["round"] = {{"state", 3}};
    _onNetworkBattleCommand(m);
}

// The player's choice is given as card 0 with 12 soldiers whatever was really chosen, so the
// script has to hold the player to exactly that before the fight starts.
void BattleGuideNetController::simulateRoundEnd() {
    if (_disposed) return;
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
    if (_disposed) return;
    Json m = command("onDuelEnd");
    m["duelEnd"] = {{"reward", {{"coin", 0}, {"exp", 0}}}, {"win", true}};
    m["duel"] = cannedDuel(Stage::End);
    _onNetworkBattleCommand(m);
}

void BattleGuideNetController::dispose() {
    _disposed = true;
    _roundEnd.reset();
    // The screen must not call into a controller that is going.
    if (auto* view = dynamic_cast<BattleGuideView*>(battleView()); view && view->netController == this)
        view->netController = nullptr;
    BattleNetController::dispose();
}

void BattleGuideNetController::_onRoundEnd(const Json& data) {
    if (_disposed) return;
    auto* module = CDataModuleDuel::registered();
    const auto held = CDataModuleDuel::current();
    const auto& roundData = TableValue::cell(data, "round");
    // The round data goes in before getCurrentRound is asked, so the animation gets a round that
    // already has its result and operations.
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
    // A second owner for the length of the call: if start leads to dispose, which resets
    // _roundEnd, the object still lives until start returns.
    auto running = _roundEnd;
    running->start();
}

void BattleGuideNetController::_onDuelEnd(const Json& data) {
    // A command still queued when the battle was left (the scene popped, the screen disposed, or this
    // controller) shows nothing over the next screen.
    if (_disposed || !screenStillRuns()) {
        CToolLog::o().info("[BattleGuideNetController] the duel end came after the battle was left; dropped");
        return;
    }
    auto endFlow = [] { CEngine::exitModule(FLOW_MODULE); };
    // The same flow is passed twice for two separate ways out: the gate runs it when closed, and
    // openOnDuelEnd runs it if there is no scene to show the gate on.
    GuideGateEndView::openOnDuelEnd(std::make_shared<BattleGuideGateEndView>(endFlow), data, endFlow);
}

// A living view is not proof enough, since someone may still hold it after its scene was popped.
// The walk up the parents has to reach the CPU scene of the pair now running; a view taken off the
// tree ends at a null parent and gives false.
bool BattleGuideNetController::screenStillRuns() const {
    auto view = _battleView.lock();
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!view || view->disposed() || !pair || !pair->cpuScene) return false;
    for (const auto* node = view->parent(); node; node = node->parent())
        if (node == pair->cpuScene.get()) return true;
    return false;
}

// Empty, as is _onReconnectServer, because a canned battle has no server to report to or to join
// again.
void BattleGuideNetController::_notifyServerReady() {}

void BattleGuideNetController::_onReconnectServer() {}

}  // namespace zentrove::battleguide
