/*
 * Fills one side of a duel from a server record, converting the known keys to typed fields and
 * keeping the others as sent. initWithData and set both end in assign, so a key is converted the
 * same way in a record or alone. The readers by name look at the kept keys only; typed values are
 * reached through their accessors or toJson.
 */
#include "game/ui/battle/object/Player.h"

#include "game/data/TableValue.h"

namespace zentrove {

namespace {
int toInt(const Json& v, int fallback) {
    const auto n = TableValue::number(v);
    return n ? TableValue::wholeInt(*n) : fallback;
}
}  // namespace

void Player::initWithData(const Json& data) {
    if (!data.is_object()) return;
    // Keys the record does not name keep their present values.
    for (const auto& [key, v] : data.items()) assign(key, v);
}

void Player::assign(const std::string& key, const Json& v) {
    if (key == "cardList") {
        _cardList.clear();
        // The old cards are already gone here, so a value that is not an array leaves the side
        // without cards.
        if (!v.is_array()) return;
        _cardList.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // The slot stays null instead of closing up: in [card, null, card] the last card keeps
            // index 2, which is what a round choice's cardIndex counts on.
            if (!v[i].is_object()) continue;
            auto card = std::make_shared<Card>();
            card->initWithData(v[i]);
            _cardList[i] = std::move(card);
        }
    } else if (key == "life") {
        // The setter applies the floor, so -5 is stored as 0.
        setLife(toInt(v, 0));
    } else if (key == "remainSoldierNum") {
        setRemainSoldierNum(toInt(v, 0));
    } else if (key == "name") {
        _name = v.is_null() ? std::string() : TableValue::text(v);
    } else if (key == "nickname") {
        _nickname = v.is_null() ? std::string() : TableValue::text(v);
    } else if (key == "exp") {
        _exp = toInt(v, 0);
    } else if (key == "level") {
        _level = toInt(v, 0);
    } else if (key == "headpic") {
        _headpic = v.is_null() ? std::string() : TableValue::text(v);
    } else {
        _kept[key] = v;
    }
}

std::shared_ptr<Card> Player::cardAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _cardList.size()) return nullptr;
    return _cardList[static_cast<size_t>(index)];
}

Json Player::get(const std::string& key) const {
    auto it = _kept.find(key);
    return it == _kept.end() ? Json(nullptr) : *it;
}

void Player::set(const std::string& key, const Json& value) { assign(key, value); }

bool Player::has(const std::string& key) const { return _kept.contains(key); }

bool Player::flag(const std::string& key) const { return TableValue::flag(get(key)); }

int Player::intValue(const std::string& key, int fallback) const { return toInt(get(key), fallback); }

Json Player::toJson() const {
    Json out = _kept;
    out["life"] = _life;
    out["remainSoldierNum"] = _remainSoldierNum;
    out["name"] = _name;
    out["nickname"] = _nickname;
    out["exp"] = _exp;
    // Level and head picture go out through their accessors, so the defaults are written for unset
    // values: a stored level of 0 appears as 1.
    out["level"] = level();
    out["headpic"] = headpic();
    auto cards = Json::array();
    for (const auto& c : _cardList) cards.push_back(c ? c->toJson() : Json(nullptr));
    out["cardList"] = std::move(cards);
    return out;
}

}  // namespace zentrove
