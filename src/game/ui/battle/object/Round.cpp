/*
 * Merges round records into a round and works out whose turn it is from the state and two side
 * names. refreshWithData builds the choices itself, because they need a side from the duel, and
 * leaves the other keys to set. Choices are stored by player1 and player2 only; myPlayerName
 * decides which of them is mine, so it must be set before the my and oppo accessors mean anything.
 */
#include "game/ui/battle/object/Round.h"

#include "game/data/TableValue.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove {

namespace {
std::string textOf(const Json& v) { return v.is_null() ? std::string() : TableValue::text(v); }
int intOf(const Json& v) { return TableValue::wholeInt(TableValue::numberOr(v, 0)); }
}  // namespace

void Round::refreshWithData(const Json& data, const Duel* duel) {
    if (!data.is_object()) return;
    for (const auto& [key, v] : data.items()) {
        if (key == "player1Choose" || key == "player2Choose") {
            // An explicit null removes the choice, while a missing key leaves it as it was.
            if (v.is_null()) {
                (key == "player1Choose" ? _player1Choose : _player2Choose).reset();
                continue;
            }
            // The new choice replaces the old one whole, so fields the record lacks return to
            // their defaults.
            auto choose = std::make_shared<RoundChoose>();
            std::shared_ptr<Player> side;
            // Without a duel the choice gets no side, and therefore no card for its slot.
            if (duel) side = key == "player1Choose" ? duel->player1() : duel->player2();
            choose->initWithData(v, std::move(side));
            (key == "player1Choose" ? _player1Choose : _player2Choose) = std::move(choose);
        } else {
            set(key, v);
        }
    }
}

void Round::set(const std::string& key, const Json& v) {
    if (key == "result") {
        _result = v;
    } else if (key == "operations") {
        // Anything that is not an array becomes an empty one, so a reader can loop over the
        // operations without a type check.
        _operations = v.is_array() ? v : Json::array();
    } else if (key == "myPlayerName") {
        _myPlayerName = textOf(v);
    } else if (key == "firstPlayerName") {
        _firstPlayerName = textOf(v);
    } else if (key == "roundNum") {
        _roundNum = intOf(v);
    } else if (key == "state") {
        _state = intOf(v);
    } else {
        _kept[key] = v;
    }
}

// If player1 goes first and this client is player2, INIT gives false and ONECHOOSED gives true. In
// the other states this and isOppoTurn are both false, so neither can stand for the negation of
// the other.
bool Round::isMyTurn() const {
    if (_state == STATE::INIT) return _firstPlayerName == _myPlayerName;
    if (_state == STATE::ONECHOOSED) return _firstPlayerName != _myPlayerName;
    return false;
}

bool Round::isOppoTurn() const {
    if (_state == STATE::INIT) return _firstPlayerName != _myPlayerName;
    if (_state == STATE::ONECHOOSED) return _firstPlayerName == _myPlayerName;
    return false;
}

const std::shared_ptr<RoundChoose>& Round::myChoose() const {
    return _myPlayerName == "player1" ? _player1Choose : _player2Choose;
}

const std::shared_ptr<RoundChoose>& Round::oppoChoose() const {
    return _myPlayerName == "player1" ? _player2Choose : _player1Choose;
}

void Round::setMyChoose(std::shared_ptr<RoundChoose> c) {
    (_myPlayerName == "player1" ? _player1Choose : _player2Choose) = std::move(c);
}

void Round::setOppoChoose(std::shared_ptr<RoundChoose> c) {
    (_myPlayerName == "player1" ? _player2Choose : _player1Choose) = std::move(c);
}

Json Round::get(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? Json(nullptr) : *it;
}

bool Round::has(const std::string& key) const { return _kept.contains(key); }

Json Round::toJson() const {
    Json out = _kept;
    // A missing choice is left out rather than written as null; merging this record into another
    // round would leave that round's choice alone.
    if (_player1Choose) out["player1Choose"] = _player1Choose->toJson();
    if (_player2Choose) out["player2Choose"] = _player2Choose->toJson();
    out["result"] = _result;
    out["operations"] = _operations;
    out["myPlayerName"] = _myPlayerName;
    out["firstPlayerName"] = _firstPlayerName;
    out["roundNum"] = _roundNum;
    out["state"] = _state;
    return out;
}

}  // namespace zentrove
