#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The card record every screen and the battle use: typed power, leadership
// and used, plus any other key by name, filled from the card tables and from
// server records laid over them.
class Card {
public:
    static constexpr int HERO_CARD_ID = 1011;

    Card() = default;
    // A record made of the keys of data (as set would store them), without tables.
    static Card fromJson(const Json& data);

    // Copies every key of the card's enhanced table row; false, and nothing
    // copied, when the card table has no row for the id.
    bool initWithCardid(int cardid);
    // The table row of data.cardid, then every key of data over it. A record
    // whose id has no row (the hero card has none) keeps its own keys alone;
    // the result is then false, except for the hero card, whose record is
    // complete by itself.
    bool initWithData(const Json& data);

    int32_t power() const { return _power; }
    int32_t leadership() const { return _leadership; }
    bool used() const { return _used; }
    void setPower(const Json& value);
    void setLeadership(const Json& value);
    void setUsed(bool value) { _used = value; }

    // Keys by name; "power", "leadership" and "used" go through the typed fields.
    bool has(const std::string& key) const;
    // The key's value; null when absent.
    Json get(const std::string& key) const;
    void set(const std::string& key, const Json& value);
    void remove(const std::string& key);
    // Every key of the record, typed fields included once set.
    Json toJson() const;
    // The untyped keys.
    const Json& values() const { return _values; }

    // Shorthands for the keys most readers use (0 or "" when absent).
    int cardid() const;
    int intValue(const std::string& key) const;
    std::string text(const std::string& key) const;

private:
    void copyAll(const Json& record);

    int32_t _power = 0;
    int32_t _leadership = 0;
    bool _used = false;
    bool _hasPower = false;
    bool _hasLeadership = false;
    Json _values = Json::object();
};

}  // namespace zentrove
