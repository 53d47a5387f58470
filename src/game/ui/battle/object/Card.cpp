/*
 * Stores a card as three typed fields plus a Json object for the other keys, and routes access by
 * name between the two. Table rows and server records both come in through copyAll, which hands
 * each key to set, so a later record overwrites an earlier one key by key. Power and leadership
 * carry a flag beside the number, which lets a stored 0 be told from an absent key.
 */
#include "game/ui/battle/object/Card.h"

#include "engine/utils/CToolLog.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/card/CardValue.h"

namespace zentrove {

Card Card::fromJson(const Json& data) {
    Card card;
    card.copyAll(data);
    return card;
}

bool Card::initWithCardid(int cardid) {
    const auto* row = CardDataManager::getCardEnhancedInfoByCardID(cardid);
    if (!row) return false;
    copyAll(*row);
    return true;
}

bool Card::initWithData(const Json& data) {
    if (!data.is_object()) {
        CToolLog::o().warn("Card: a card record that is not a record: " + data.dump());
        return false;
    }
    const int cardid = CardValue::intOf(data, "cardid");
    if (initWithCardid(cardid)) {
        // Order matters: with a row power of 5 and a record power of 9 the card ends with 9, while
        // row keys the record does not name stay.
        copyAll(data);
        return true;
    }
    // The hero card has no table row by design: a duel's record of it is all
    // there is, so it is kept as it came rather than leaving an empty card.
    if (cardid == HERO_CARD_ID) {
        copyAll(data);
        return true;
    }
    std::string line = "Card: card id ";
    line.append(std::to_string(cardid)).append(" has no row in the card table");
    CToolLog::o().warn(line);
    return false;
}

void Card::setPower(const Json& value) {
    _power = CardValue::toInt(value);
    // Raised even when the converted value is 0, so has reports the key from now on.
    _hasPower = true;
}

void Card::setLeadership(const Json& value) {
    _leadership = CardValue::toInt(value);
    _hasLeadership = true;
}

bool Card::has(const std::string& key) const {
    if (key == "power") return _hasPower;
    if (key == "leadership") return _hasLeadership;
    // There is no presence flag for this one; a card that was never marked answers with false.
    if (key == "used") return true;
    return _values.contains(key);
}

Json Card::get(const std::string& key) const {
    if (key == "power") return _hasPower ? Json(_power) : Json();
    if (key == "leadership") return _hasLeadership ? Json(_leadership) : Json();
    if (key == "used") return _used;
    const auto it = _values.find(key);
    return it == _values.end() ? Json() : *it;
}

void Card::set(const std::string& key, const Json& value) {
    if (key == "power") {
        setPower(value);
    } else if (key == "leadership") {
        setLeadership(value);
    } else if (key == "used") {
        _used = CardValue::toBool(value);
    } else {
        _values[key] = value;
    }
}

void Card::remove(const std::string& key) {
    if (key == "power") {
        _power = 0;
        _hasPower = false;
    } else if (key == "leadership") {
        _leadership = 0;
        _hasLeadership = false;
    } else {
        _values.erase(key);
    }
}

Json Card::toJson() const {
    Json out = _values;
    // An unset number is left out rather than written as 0, so fromJson on this record restores
    // the same presence flags.
    if (_hasPower) out["power"] = _power;
    if (_hasLeadership) out["leadership"] = _leadership;
    out["used"] = _used;
    return out;
}

int Card::cardid() const { return intValue("cardid"); }

int Card::intValue(const std::string& key) const { return CardValue::toInt(get(key)); }

std::string Card::text(const std::string& key) const {
    const auto v = get(key);
    return v.is_null() ? std::string() : CardValue::toKey(v);
}

// Going through set keeps the typed keys out of _values, where has and get would not look for
// them. Nothing is cleared first, so keys missing from the record keep their values.
void Card::copyAll(const Json& record) {
    if (!record.is_object()) return;
    for (auto it = record.begin(); it != record.end(); ++it) set(it.key(), it.value());
}

}  // namespace zentrove
