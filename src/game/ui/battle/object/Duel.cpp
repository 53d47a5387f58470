/*
 * Merges duel records into typed fields, two sides, a list of rounds and a Json object of
 * remaining keys. refreshWithData builds the sides and passes other keys to set, which sends a
 * side key back, so both entry points treat a key alike. Rounds come in through setRoundData and
 * take their sides from this duel, so the sides must be in place before a round's choices are
 * merged.
 */
#include "game/ui/battle/object/Duel.h"

#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
// A round number far beyond any duel is a bad record, not a reason to grow the list.
constexpr int kMaxRounds = 1000;
}  // namespace

void Duel::refreshWithData(const Json& data) {
    if (!data.is_object()) return;
    for (const auto& [key, v] : data.items()) {
        if (key == "player1" || key == "player2") {
            // A fresh side is filled, so nothing of the old one carries over. Round choices bound
            // earlier keep holding the old side.
            auto side = std::make_shared<Player>();
            side->initWithData(v);
            (key == "player1" ? _player1 : _player2) = std::move(side);
        } else {
            set(key, v);
        }
    }
}

void Duel::set(const std::string& key, const Json& v) {
    if (key == "myPlayerName") {
        _myPlayerName = v.is_null() ? std::string() : TableValue::text(v);
    } else if (key == "currentRound") {
        const auto n = TableValue::number(v);
        if (!n) {
            CToolLog::o().warn("[Duel] currentRound is not a number: " + v.dump());
            return;
        }
        setCurrentRound(TableValue::wholeInt(*n));
    } else if (key == "duelid") {
        _duelid = v.is_null() ? std::string() : TableValue::text(v);
    } else if (key == "player1" || key == "player2") {
        refreshWithData(Json{{key, v}});
    } else {
        _kept[key] = v;
        // Copies the type into the shared battle parameters, so BattleParams::battleType follows
        // the duel.
        if (key == "battleType") BattleParams::setBattleType(v);
    }
}

void Duel::setCurrentRound(int round) {
    // Values 3, 2, 5 in that order leave 3, 3, 5. The flag lets the very first value through even
    // if it is below the initial 0.
    if (!_roundSet || round >= _currentRound) _currentRound = round;
    _roundSet = true;
}

std::shared_ptr<Round> Duel::getCurrentRound() const {
    if (_currentRound < 0 || static_cast<size_t>(_currentRound) >= _roundList.size()) return nullptr;
    return _roundList[static_cast<size_t>(_currentRound)];
}

std::shared_ptr<Round> Duel::setRoundData(const Json& roundData) {
    if (!roundData.is_object()) return nullptr;
    const auto n = TableValue::number(TableValue::cell(roundData, "roundNum"));
    const int num = n ? TableValue::wholeInt(*n) : -1;
    if (num < 0 || num > kMaxRounds) {
        CToolLog::o().warn("[Duel] round record without a usable roundNum: " + roundData.dump());
        return nullptr;
    }
    // The number is the index: round 3 arriving first makes four slots, with 0 to 2 left null.
    if (_roundList.size() <= static_cast<size_t>(num)) _roundList.resize(static_cast<size_t>(num) + 1);
    // The reference is taken after the resize, which may move the elements.
    auto& slot = _roundList[static_cast<size_t>(num)];
    // A known round is updated in place, so holders of its pointer see the merge.
    if (!slot) slot = std::make_shared<Round>();
    slot->refreshWithData(roundData, this);
    return slot;
}

void Duel::setServerTime(double serverMillis) {
    // A server time of 5000 against a local 4200 gives 800, the amount to add to a local reading
    // to get server time.
    _serverTimeOffset = serverMillis - static_cast<double>(platform::wallClockMillis());
}

// Any name other than "player1", the empty one included, selects player2 as this client's side.
void Duel::setMyself(std::shared_ptr<Player> p) { (_myPlayerName == "player1" ? _player1 : _player2) = std::move(p); }

void Duel::setOpponent(std::shared_ptr<Player> p) { (_myPlayerName == "player1" ? _player2 : _player1) = std::move(p); }

Json Duel::get(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? Json(nullptr) : *it;
}

bool Duel::has(const std::string& key) const { return _kept.contains(key); }

bool Duel::flag(const std::string& key) const { return TableValue::flag(get(key)); }

Json Duel::toJson() const {
    // The typed values are written over the kept copy, so they win where a kept key has the same
    // name.
    Json out = _kept;
    out["player1"] = _player1 ? _player1->toJson() : Json(nullptr);
    out["player2"] = _player2 ? _player2->toJson() : Json(nullptr);
    out["myPlayerName"] = _myPlayerName;
    out["currentRound"] = _currentRound;
    out["duelid"] = _duelid;
    out["serverTimeOffset"] = _serverTimeOffset;
    auto rounds = Json::array();
    for (const auto& r : _roundList) rounds.push_back(r ? r->toJson() : Json(nullptr));
    out["roundList"] = std::move(rounds);
    return out;
}

}  // namespace zentrove
