/*
 * Plays the server's part in a scripted two-round duel. Constant card rows and a Stage build the
 * duel records, small builders wrap them and the round data in messages, and each simulate method
 * feeds one message to the base class's command handler. The script has to call them in duel
 * order, because no method checks what was fed before. The life totals, used flags and winners are
 * written by hand in several places and have to be changed together.
 */
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/guide2/BattleGuideGateEndView2.h"
#include "game/ui/battle/guide2/BattleGuideView2.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove::battleguide2 {

namespace {

// The card values a message carries, in the order the record keeps them.
struct CardValues {
    int cardid;
    // Once a card is played, both strengths equal its leadership in the rows below, as no soldiers
    // are added: 7 gives 7, 5 gives 5.
    int leadership, power, strength, strengthActual;
    bool used, win;
};

Json card(const CardValues& c) {
    Json out = Json::object();
    out["cardid"] = c.cardid;
    out["leadership_actual"] = c.leadership;
    out["power_actual"] = c.power;
    out["strength"] = c.strength;
    out["strength_actual"] = c.strengthActual;
    out["used"] = c.used;
    out["win"] = c.win;
    return out;
}

// The four cards as each stage of the duel leaves them.
enum class Stage { Start, Round2, End };

// A row's suffix tells from which record on it is used. Start rows have zero strength and are
// neither used nor won; a card gets its played row only in a record that follows its round.
constexpr CardValues kMine0Start{80003, 7, 4, 0, 0, false, false};
constexpr CardValues kMine0End{80003, 7, 4, 7, 7, true, true};
constexpr CardValues kMine1Start{50101, 2, 1, 0, 0, false, false};
constexpr CardValues kMine1Round2{50101, 2, 1, 2, 2, true, false};
constexpr CardValues kMine1End{50101, 3, 1, 3, 3, true, false};
constexpr CardValues kOppo0Start{40002, 7, 2, 0, 0, false, false};
constexpr CardValues kOppo0Won{40002, 7, 2, 7, 7, true, true};
constexpr CardValues kOppo1Start{20002, 5, 4, 0, 0, false, false};
constexpr CardValues kOppo1End{20002, 5, 4, 5, 5, true, false};

Json player1(Stage stage) {
    Json p = Json::object();
    p["name"] = "player1";
    p["uid"] = "70138";
    p["nickname"] = "拜伦";
    p["headpic"] = "card_head_8000_1.png";
    p["level"] = 1;
    p["exp"] = 0;
    p["titleid"] = 16;
    // Round 1 costs player1 2 life, the power of the card that strikes: 12 - 2 = 10. Round 2 is
    // won, so 10 also stands in the End record.
    p["life"] = stage == Stage::Start ? 12 : 10;
    p["lifeStart"] = 12;
    p["soldierStart"] = 12;
    p["remainSoldierNum"] = 0;
    p["escape"] = false;
    auto cards = Json::array();
    // The position in this list is the cardIndex of the choices and the last digit in names such
    // as card1_0. Card 1 is played in round 1 and card 0 in round 2, so card 0 changes only at
    // End.
    cards.push_back(card(stage == Stage::End ? kMine0End : kMine0Start));
    cards.push_back(card(stage == Stage::Start ? kMine1Start : stage == Stage::Round2 ? kMine1Round2 : kMine1End));
    p["cardList"] = std::move(cards);
    return p;
}

Json player2(Stage stage) {
    Json p = Json::object();
    p["name"] = "player2";
    p["uid"] = CBattleConsts::COMPUTER_UID;
    p["nickname"] = "白奥";
    p["headpic"] = "card_head_4000_1.png";
    p["level"] = "1";
    p["exp"] = 0;
    p["titleid"] = 1001;
    // Player2 loses life only in round 2, to a card of power 4: 12 - 4 = 8.
    p["life"] = stage == Stage::End ? 8 : 12;
    p["lifeStart"] = 12;
    p["soldierStart"] = 12;
    p["remainSoldierNum"] = 0;
    p["escape"] = false;
    // Carried by the record though nothing reads them.
    p["mylife"] = "12";
    p["mysoldiers"] = "0";
    auto cards = Json::array();
    // Card 0 wins round 1 and so counts as played from the Round2 record on; card 1 is played in
    // round 2 and changes at End.
    cards.push_back(card(stage == Stage::Start ? kOppo0Start : kOppo0Won));
    cards.push_back(card(stage == Stage::End ? kOppo1End : kOppo1Start));
    p["cardList"] = std::move(cards);
    return p;
}

// The round number is passed apart from the stage because they don't move together: Start serves
// rounds 0 and 1, while Round2 and End both carry 2. The firstPlayer here stays player2 even in
// round 2, whose own data names player1 as first.
Json duelRecord(Stage stage, int currentRound) {
    Json d = Json::object();
    d["duelid"] = BattleGuideNetController2::DUEL_ID;
    d["myPlayerName"] = "player1";
    d["firstPlayer"] = "player2";
    d["currentRound"] = currentRound;
    d["player1"] = player1(stage);
    d["player2"] = player2(stage);
    return d;
}

// The envelope shared by the messages; the caller adds the body under its own key, such as "duel"
// or "round".
Json message(const char* subroute) {
    Json m = Json::object();
    m["route"] = BattleNetController::PUSH_ROUTE;
    m["subroute"] = subroute;
    m["duelid"] = BattleGuideNetController2::DUEL_ID;
    return m;
}

Json roundStart(int roundNum, const char* firstPlayerName) {
    Json r = Json::object();
    r["roundNum"] = roundNum;
    r["state"] = 1;
    r["myPlayerName"] = "player1";
    r["firstPlayerName"] = firstPlayerName;
    r["operations"] = Json::array();
    return r;
}

// The state depends on who opens the round: 2 is passed for round 1, where player2 chooses first,
// and 3 for round 2, where player1 does. It lies between the 1 of roundStart and the 4 of
// roundEnd.
Json opponentChoice(int state, int cardIndex) {
    Json m = message("onPlayerChoosed");
    m["round"] = Json{{"state", state}};
    m["choose"] = Json{{"cardIndex", cardIndex}, {"playerName", "player2"}};
    return m;
}

// The round end's operations: the striking card hits the other's card, then its player.
Json roundEndOperations(const std::string& striker, const std::string& struck, const std::string& loser, int lifeLeft) {
    auto ops = Json::array();
    ops.push_back(Json{{"step", "calStrength"}});
    ops.push_back(Json{{"step", "trigger"}, {"type", 37}, {"source", striker}, {"target", Json::array({struck})}});
    ops.push_back(Json{{"step", "end"}, {"source", striker}});
    ops.push_back(Json{{"step", "trigger"}, {"type", 28}, {"source", striker}, {"target", Json::array({loser})}});
    // The life sent is what remains after the blow, not the loss, and has to agree with the next
    // duel record: 10 matches Round2, 8 matches End.
    ops.push_back(Json{{"step", "resolve"},
                       {"type", 1},
                       {"source", striker},
                       {"target", Json::array({Json{{"name", loser}, {"life", lifeLeft}, {"dir", -1}}})}});
    ops.push_back(Json{{"step", "end"}, {"source", striker}});
    return ops;
}

// The indexes are taken as Json so that a caller can pass a number or a text and have it sent
// unchanged.
Json roundEnd(int roundNum, const char* firstPlayerName, const Json& myIndex, const Json& oppoIndex, const char* winner,
              Json operations) {
    Json r = Json::object();
    r["roundNum"] = roundNum;
    r["state"] = 4;
    r["myPlayerName"] = "player1";
    r["firstPlayerName"] = firstPlayerName;
    r["player1Choose"] = Json{{"cardIndex", myIndex}, {"soldierNum", 0}};
    r["player2Choose"] = Json{{"cardIndex", oppoIndex}, {"soldierNum", 0}};
    // The winner is told from the player's side, "myself" or "opponent", unlike the operations,
    // which name player1 or player2.
    r["result"] = Json{{"winner", winner}};
    r["operations"] = std::move(operations);
    Json m = message("onRoundEnd");
    m["round"] = std::move(r);
    return m;
}

}  // namespace

// Covers a controller destroyed without dispose. After a dispose the link no longer equals this,
// so a second release does nothing.
BattleGuideNetController2::~BattleGuideNetController2() { releaseScreen(); }

Json BattleGuideNetController2::getDuelData() { return Json{{"duel", duelRecord(Stage::Start, 0)}}; }

void BattleGuideNetController2::dispose() {
    // Done before the base lets go, because releaseScreen still has to reach the screen through
    // battleView().
    releaseScreen();
    BattleNetController::dispose();
}

// Clears the link only if it points to this controller, so a screen already bound to another one
// keeps its own.
void BattleGuideNetController2::releaseScreen() {
    // The screen must not call into a controller that is going.
    if (auto* view = dynamic_cast<BattleGuideView2*>(battleView()); view && view->netController == this)
        view->netController = nullptr;
}

void BattleGuideNetController2::feed(const Json& message) { _onNetworkBattleCommand(message); }

void BattleGuideNetController2::simulateStartDuel() {
    Json m = message("onDuelStart");
    m["duel"] = duelRecord(Stage::Start, 0);
    feed(m);
}

void BattleGuideNetController2::simulateRound1BroadcastDuel() {
    Json m = message("onBroadcastDuel");
    m["duel"] = duelRecord(Stage::Start, 1);
    feed(m);
}

void BattleGuideNetController2::simulateRound1Start() {
    Json m = message("onRoundStart");
    m["round"] = roundStart(1, "player2");
    feed(m);
}

void BattleGuideNetController2::simulateRound1OppoChoose() { feed(opponentChoice(2, 0)); }

// Player2's card 0 with strength 7 beats player1's card 1 with strength 2, and player1 is left
// with 10 life.
void BattleGuideNetController2::simulateRoundEnd() {
    feed(roundEnd(1, "player2", 1, 0, "opponent", roundEndOperations("card2_0", "card1_1", "player1", 10)));
}

void BattleGuideNetController2::simulateRound2BroadcastDuel() {
    Json m = message("onBroadcastDuel");
    m["duel"] = duelRecord(Stage::Round2, 2);
    feed(m);
}

void BattleGuideNetController2::simulateRound2Start() {
    Json m = message("onRoundStart");
    m["round"] = roundStart(2, "player1");
    feed(m);
}

void BattleGuideNetController2::simulateRound2OppoChoose() { feed(opponentChoice(3, 1)); }

// Player1's card 0 with strength 7 beats player2's card 1 with strength 5, and player2 is left
// with 8 life.
void BattleGuideNetController2::simulateRound2End() {
    // The computer's card index comes as text here, as a number in its choice.
    feed(roundEnd(2, "player1", 0, "1", "myself", roundEndOperations("card1_0", "card2_1", "player2", 8)));
}

void BattleGuideNetController2::simulateDuelEnd() {
    Json m = message("onDuelEnd");
    m["duelEnd"] = Json{{"reward", Json{{"coin", 218}, {"exp", 205}}}, {"win", true}};
    m["duel"] = duelRecord(Stage::End, 2);
    feed(m);
}

void BattleGuideNetController2::_onDuelEnd(const Json& data) {
    // Captures nothing, so it can still be called after this controller is gone. Both the end view
    // and openOnDuelEnd receive it.
    auto endFlow = [] { CEngine::exitModule("CModuleBattleGuide"); };
    battleguide::GuideGateEndView::openOnDuelEnd(std::make_shared<BattleGuideGateEndView2>(endFlow), data, endFlow);
}

// Empty on purpose, as is the reconnect handler below: the battle is fed locally, so there is no
// server to tell or to rejoin.
void BattleGuideNetController2::_notifyServerReady() {}

void BattleGuideNetController2::_onReconnectServer() {}

}  // namespace zentrove::battleguide2
