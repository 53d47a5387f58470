/*
 * Stateless lookups that turn the running duel and battle parameters into what the battle's
 * controllers need. Card names are a side prefix plus the card's index, the same keys under which
 * SpriteController is asked for the card views, so both must change together.
 */
#include "game/ui/battle/controller/DuelSeat.h"

#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove {

double DuelSeat::battleSpeed() { return BattleParams::battleSpeed(); }

std::string DuelSeat::myCardPrefix() {
    // Whatever name is not "player2" counts as player 1, also when no duel is there.
    auto d = CDataModuleDuel::current();
    return !d || d->myPlayerName() != "player2" ? "card1_" : "card2_";
}

std::string DuelSeat::oppoCardPrefix() { return myCardPrefix() == "card1_" ? "card2_" : "card1_"; }

std::optional<DuelSeat::Chosen> DuelSeat::chosenCards() {
    auto d = CDataModuleDuel::current();
    auto round = d ? d->getCurrentRound() : nullptr;
    if (!round) return std::nullopt;
    // My side is the duel's, as the card views' names are.
    const bool first = d->myPlayerName() != "player2";
    auto mine = first ? round->player1Choose() : round->player2Choose();
    auto oppo = first ? round->player2Choose() : round->player1Choose();
    if (!mine || !oppo) return std::nullopt;
    Chosen c;
    // As player 2, with player 1 choosing index 3 and player 2 index 0, mine is "card2_0" and oppo
    // is "card1_3".
    c.mine = (first ? "card1_" : "card2_") + std::to_string(mine->cardIndex());
    c.oppo = (first ? "card2_" : "card1_") + std::to_string(oppo->cardIndex());
    c.mySoldiers = mine->soldierNum();
    c.oppoSoldiers = oppo->soldierNum();
    return c;
}

DuelSeat::RoundChoices DuelSeat::roundChoices(const std::shared_ptr<Round>& round) {
    RoundChoices c;
    // Returns the defaults: complete is false and both names are empty, so callers test complete
    // first. Unlike chosenCards(), sides are not swapped here.
    if (!round || !round->player1Choose() || !round->player2Choose()) return c;
    c.complete = true;
    c.card1 = "card1_" + std::to_string(round->player1Choose()->cardIndex());
    c.card2 = "card2_" + std::to_string(round->player2Choose()->cardIndex());
    c.player2Soldiers = round->player2Choose()->soldierNum();
    return c;
}

Json DuelSeat::roundOperations(const std::shared_ptr<Round>& round) {
    // Operations that are not an array also come back as an empty list, so callers can index and
    // count the result.
    if (!round || !round->operations().is_array()) return Json::array();
    return round->operations();
}

Json DuelSeat::currentRoundRef() {
    auto d = CDataModuleDuel::current();
    auto round = d ? d->getCurrentRound() : nullptr;
    return round ? ParamRef::ref(round) : Json(nullptr);
}

int DuelSeat::battleType() { return BattleParams::battleType(); }

platform::display::DisplayObjectContainer* DuelSeat::gpuLayer(BattleView& view) { return view.battleGpuView; }

}  // namespace zentrove
