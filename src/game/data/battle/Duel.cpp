/*
 * Merges partial duel records into one state: known keys go to typed fields and the rest into a
 * keyed store, so keys a record leaves out keep their earlier value. toJson joins both halves into
 * one record again.
 */
#include "game/data/battle/Duel.h"

#include <cmath>

#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

void Duel::refreshWithData(const nlohmann::json& data) {
    if (!data.is_object()) return;
    for (const auto& [key, v] : data.items()) {
        if (key == "player1") {
            _player1 = v;
        } else if (key == "player2") {
            _player2 = v;
        } else if (key == "myPlayerName") {
            _myPlayerName = TableValue::text(v);
        } else if (key == "currentRound") {
            const auto n = TableValue::number(v);
            if (!n) {
                CToolLog::o().warn("[Duel] currentRound is not a number: " + v.dump());
                continue;
            }
            // The fraction is cut before the comparison, so 3.9 counts as round 3; with round 5
            // already held it is then ignored.
            const int round = static_cast<int>(std::trunc(*n));
            // The first number is always taken; afterwards the round only rises.
            if (!_roundSet || round >= _currentRound) _currentRound = round;
            _roundSet = true;
        } else if (key == "duelid") {
            _duelid = TableValue::text(v);
        } else {
            _kept[key] = v;
        }
    }
}

nlohmann::json Duel::get(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? nlohmann::json(nullptr) : *it;
}

nlohmann::json Duel::toJson() const {
    // The kept keys cannot clash with the typed ones written below, since refreshWithData never
    // stores those five names in _kept.
    nlohmann::json out = _kept;
    out["player1"] = _player1;
    out["player2"] = _player2;
    out["myPlayerName"] = _myPlayerName;
    out["currentRound"] = _currentRound;
    out["duelid"] = _duelid;
    return out;
}

}  // namespace zentrove
