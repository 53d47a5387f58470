/*
 * Turns the two forms a round can arrive in, a reference to a live Round or a plain record, into
 * one pair of sides. The constructor tells the forms apart and a sideOf overload reads each one;
 * toJson writes the pair back as a record, which can be read again the same way.
 */
#include "game/ui/battleMovie/BattleMovieRound.h"

#include "engine/module/ParamRef.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove {

namespace {

BattleMovieRound::Side sideOf(const std::shared_ptr<RoundChoose>& choose) {
    BattleMovieRound::Side side;
    // A side without a choice keeps its defaults: 0 soldiers and an empty card object.
    if (!choose) return side;
    side.soldierNum = choose->soldierNum();
    if (const auto& card = choose->card()) side.card = card->toJson();
    return side;
}

BattleMovieRound::Side sideOf(const Json& choose) {
    BattleMovieRound::Side side;
    side.soldierNum = LooseValue::whole(LooseValue::field(choose, "soldierNum"));
    const Json& card = LooseValue::field(choose, "card");
    if (card.is_object()) side.card = card;
    return side;
}

}  // namespace

BattleMovieRound::BattleMovieRound(const Json& params) {
    const Json& round = LooseValue::field(params, "round");
    if (auto ref = ParamRef::get<Round>(round)) {
        _hasRound = true;
        _mine = sideOf(ref->myChoose());
        _oppo = sideOf(ref->oppoChoose());
    } else if (round.is_object() && !ParamRef::isRef(round)) {
        // A reference that does not lead to a Round is not read as a record, so hasRound stays
        // false.
        _hasRound = true;
        _mine = sideOf(LooseValue::field(round, "myChoose"));
        _oppo = sideOf(LooseValue::field(round, "oppoChoose"));
    }
}

Json BattleMovieRound::toJson() const {
    auto side = [](const Side& s) { return Json{{"soldierNum", s.soldierNum}, {"card", s.card}}; };
    return {{"myChoose", side(_mine)}, {"oppoChoose", side(_oppo)}};
}

Json BattleMovieRound::plain(Json params) {
    if (!params.is_object()) return params;
    const BattleMovieRound round(params);
    // Only soldierNum and card survive for each side; other keys of the round are dropped.
    if (round.hasRound()) params["round"] = round.toJson();
    return params;
}

}  // namespace zentrove
