#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// One owned copy of a card, filled from an item of the server's card list or
// from any card-like record. Numbers read NaN while unset.
class UserCardData {
public:
    static constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

    // wantTypeForms and typeCache are accepted for the callers' sake and change nothing.
    explicit UserCardData(const Json& item, bool wantTypeForms = false, const Json& typeCache = nullptr);

    double uid = UNSET;
    double cardOrderId = UNSET;
    double cardId = UNSET;
    double exp = UNSET;
    bool isSelected = false;
    double level = UNSET;
    double groupid = UNSET;
    double elementalid = UNSET;
    double rarity = UNSET;
    double leadership = UNSET;
    double power = UNSET;
    bool isParsed = false;
    double cardType = UNSET;
    double cardmaxlevel = UNSET;
    double awaken = UNSET;
    Json cardtypeArr = Json::array();
    int32_t skilleffecttype = 0, skillcond_1 = 0, skillcond_2 = 0, skilleffectvalue_1 = 0, skilleffectvalue_2 = 0;
    int32_t gskilleffecttype = 0, gskillcond_1 = 0, gskillcond_2 = 0, gskilleffectvalue_1 = 0, gskilleffectvalue_2 = 0;
    std::string originpic, thumbnail, headpic;
    bool isHeroCard = false;
    int32_t deckRowId = -1;
    bool vipcard = false;
    uint32_t sNum = 0;

    // The lower-case names of three fields.
    double cardorderid() const { return cardOrderId; }
    void setCardorderid(double v) { cardOrderId = v; }
    double cardid() const { return cardId; }
    void setCardid(double v) { cardId = v; }
    double cardtype() const { return cardType; }
    void setCardtype(double v) { cardType = v; }

    // A plain record of the copy, from which Card::initWithData builds a card.
    // The flag changes nothing.
    Json generateCardData(bool flag = false) const;
    // A new copy built from generateCardData.
    std::shared_ptr<UserCardData> clone() const;

private:
    void fill(const Json& item);
    // The stats an item carries itself (an awakened card's, the hero card's).
    void fillStatsFromItem(const Json& item);
};

}  // namespace zentrove
