#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

class Card;
class UserCardData;

// The client's copy of the server's hero card object. The typed fields are
// the ones the hero screens compute with; every other key is kept as it came.
class CHeroCardInfo {
public:
    static constexpr int HERO_CARD_ID = 1011;
    static constexpr int HERO_CARD_TYPE = 101;

    // Only the keys the object carries change their field.
    void initWithData(const Json& data);
    // The hero card as the client assumes it right after a reset.
    static Card makeInitCardData(int playerLevel);
    Card convertToCard() const;
    // The owned-card record of convertToCard: no uid, no order id.
    UserCardData convertToUsrCardData() const;

    double uid = 0;
    double level = 0;
    double maxLevel = 0;
    double leadership = 0;
    double maxleadership = 0;
    double power = 0;
    double maxpower = 0;
    double photo = 0;
    double rarity = 0;
    double groupid = 0;
    double elementalid = 0;
    Json skillTree = Json::array();
    double skilltype = 0;
    double skillvalue1 = 0;
    double skillvalue2 = 0;

    // The kept keys (cardid, cardtype, skilleffecttype, the conditions, the wire's effect values).
    const Json& extra() const { return _extra; }
    Json extra(const std::string& key) const;

    // Every field of the group table's row of that faction onto the card (the table's "3" is 3); none without a row.
    static void applyGroupRow(Card& card, double groupid);

    // The three pictures of portrait n.
    static std::string originPic(int photo);
    static std::string thumbnail(int photo);
    static std::string headPic(int photo);

private:
    Json _extra = Json::object();
};

}  // namespace zentrove
