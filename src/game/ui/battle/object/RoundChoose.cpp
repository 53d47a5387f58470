/*
 * Fills one side's choice from its record and keeps the slot index and its card in step. The card
 * is looked up when the index is set, so replacing the side's card list later does not change it.
 */
#include "game/ui/battle/object/RoundChoose.h"

#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

void RoundChoose::initWithData(const Json& data, std::shared_ptr<Player> player) {
    // Must come before the keys, since cardIndex looks up its card in this side at once.
    _player = std::move(player);
    if (!data.is_object()) return;
    for (const auto& [key, v] : data.items()) set(key, v);
}

void RoundChoose::setCardIndex(int index) {
    _cardIndex = index;
    _card = _player ? _player->cardAt(index) : nullptr;
}

void RoundChoose::set(const std::string& key, const Json& v) {
    if (key == "cardIndex") {
        const auto n = TableValue::number(v);
        if (!n) {
            CToolLog::o().warn("[RoundChoose] cardIndex is not a number: " + v.dump());
            // No list has a slot -1, so the earlier card is dropped along with its index.
            setCardIndex(-1);
            return;
        }
        setCardIndex(TableValue::wholeInt(*n));
    } else if (key == "soldierNum") {
        _soldierNum = TableValue::wholeInt(TableValue::numberOr(v, 0));
    } else {
        _kept[key] = v;
    }
}

Json RoundChoose::get(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? Json(nullptr) : *it;
}

bool RoundChoose::has(const std::string& key) const { return _kept.contains(key); }

bool RoundChoose::flag(const std::string& key) const { return TableValue::flag(get(key)); }

Json RoundChoose::toJson() const {
    Json out = _kept;
    out["cardIndex"] = _cardIndex;
    out["soldierNum"] = _soldierNum;
    return out;
}

}  // namespace zentrove
