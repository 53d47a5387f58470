/*
 * Builds an owned-card record from a server item and writes it back to the same kind of item.
 * fill() reads the identity first, then takes the stats from the item or from the card table,
 * depending on the card type and on whether the item carries "awaken". isParsed is set only when
 * that succeeds. clone() runs generateCardData() and the constructor in turn, so what a copy keeps
 * is decided by those two together.
 */
#include "game/module/cardGroup/UserCardData.h"

#include "engine/appconfig/CGameConsts.h"
#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardValue.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

namespace {

using json = zentrove::Json;

// A missing key gives UNSET rather than 0, so absent and zero stay distinguishable.
double numberOf(const json& item, const char* key) {
    const json* v = LooseValue::find(item, key);
    return v ? CardValue::toNumber(*v) : UserCardData::UNSET;
}

// Whole numbers as integers, as the server writes them; unset as null.
json plain(double v) {
    if (std::isnan(v)) return nullptr;
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return static_cast<int64_t>(v);
    return v;
}

// Returns the first row with this id, or null when the table is missing, is not a list or has no
// such row.
const json* groupRow(double groupid) {
    auto groups = JsonManager::o().getJson("group", false);
    if (!groups || !groups->is_array()) return nullptr;
    for (const auto& g : *groups)
        if (g.is_object() && CardValue::toNumber(g.value("groupid", json())) == groupid) return &g;
    return nullptr;
}

}  // namespace

UserCardData::UserCardData(const Json& item, bool, const Json&) {
    // A malformed item leaves the fields at their defaults and isParsed untouched.
    if (!item.is_object()) {
        CToolLog::o().warn("UserCardData: a card item that is not a record: " + item.dump());
        return;
    }
    fill(item);
}

void UserCardData::fill(const Json& item) {
    uid = numberOf(item, "uid");
    cardOrderId = numberOf(item, "cardorderid");
    cardId = numberOf(item, "cardid");
    exp = numberOf(item, "exp");
    isHeroCard = cardId == Card::HERO_CARD_ID;
    // Dropping the last digit of the id gives the type: 1234 becomes 123. The NaN test keeps an
    // unset id from counting as any type, and such a card takes the ordinary branch below.
    cardType = std::isnan(cardId) ? UNSET : std::floor(cardId / 10);
    vipcard = item.contains("vipcard") && CardValue::toBool(item["vipcard"]);
    if (item.contains("deckRowId")) deckRowId = CardValue::toInt(item["deckRowId"]);

    if (cardType != CGameConsts::CARD_TYPE_HERO) {
        // The presence of "awaken" decides the source, not its value: an item with it brings its
        // own stats, and one without it is looked up in the card table by id.
        if (item.contains("awaken")) {
            fillStatsFromItem(item);
            awaken = numberOf(item, "awaken");
        } else {
            Card card;
            if (!card.initWithCardid(CardValue::toInt(item.value("cardid", json())))) {
                CToolLog::o().warn("UserCardData: card id " + LooseValue::text(item.value("cardid", json())) +
                                   " has no row in the card table and the item carries no stats; left out");
                // Leaves before isParsed is set, though uid, order id, card id and exp are already
                // filled in.
                return;
            }
            level = CardValue::toNumber(card.get("level"));
            groupid = CardValue::toNumber(card.get("groupid"));
            elementalid = CardValue::toNumber(card.get("elementalid"));
            rarity = CardValue::toNumber(card.get("rarity"));
            leadership = card.leadership();
            power = card.power();
            awaken = CardValue::toNumber(card.get("awaken"));
            cardmaxlevel = CardValue::toNumber(card.get("cardmaxlevel"));
            originpic = card.text("originpic");
            thumbnail = card.text("thumbnail");
            headpic = card.text("headpic");
        }
        if (item.contains("cardtypeArr") && item["cardtypeArr"].is_array()) cardtypeArr = item["cardtypeArr"];
    } else {
        // A hero card's stats come from the item alone; the card table is not consulted.
        cardmaxlevel = numberOf(item, "cardmaxlevel");
        fillStatsFromItem(item);
        skilleffecttype = CardValue::intOf(item, "skilleffecttype");
        skillcond_1 = CardValue::intOf(item, "skillcond_1");
        skillcond_2 = CardValue::intOf(item, "skillcond_2");
        skilleffectvalue_1 = CardValue::intOf(item, "skilleffectvalue_1");
        skilleffectvalue_2 = CardValue::intOf(item, "skilleffectvalue_2");
        // A groupid of 0 or an unset one means no lookup and no warning, and the gskill fields
        // keep their defaults. The same fields stay at their defaults when the row is not found.
        if (groupid != 0 && !std::isnan(groupid)) {
            if (const auto* g = groupRow(groupid)) {
                gskilleffecttype = CardValue::intOf(*g, "gskilleffecttype");
                gskillcond_1 = CardValue::intOf(*g, "gskillcond_1");
                gskillcond_2 = CardValue::intOf(*g, "gskillcond_2");
                gskilleffectvalue_1 = CardValue::intOf(*g, "gskilleffectvalue_1");
                gskilleffectvalue_2 = CardValue::intOf(*g, "gskilleffectvalue_2");
            } else {
                // A faction the tables lack leaves the hero card without a race skill.
                CToolLog::o().warn("UserCardData: the hero card's faction " + LooseValue::text(plain(groupid)) +
                                   " has no row in the faction table");
            }
        }
        originpic = LooseValue::text(item.value("originpic", json()));
        thumbnail = LooseValue::text(item.value("thumbnail", json()));
        headpic = LooseValue::text(item.value("headpic", json()));
        // Fixed for hero cards, whatever the item says about either field.
        awaken = 0;
        cardtypeArr = json::array();
    }
    isParsed = true;
}

// Shared by hero cards and by ordinary items that carry "awaken"; a stat the item lacks becomes
// UNSET, even if it held a value before.
void UserCardData::fillStatsFromItem(const Json& item) {
    level = numberOf(item, "level");
    groupid = numberOf(item, "groupid");
    elementalid = numberOf(item, "elementalid");
    rarity = numberOf(item, "rarity");
    leadership = numberOf(item, "leadership");
    power = numberOf(item, "power");
}

// Writes "awaken" for each card, so when fill() reads the result back, an ordinary card takes its
// stats from here and not from the table. A card whose table level is 5 therefore keeps 5 without
// a second lookup. Picture names, maximum level and skills are written for hero cards only.
Json UserCardData::generateCardData(bool) const {
    json out{{"uid", plain(uid)},
             {"cardorderid", plain(cardOrderId)},
             {"cardid", plain(cardId)},
             {"exp", plain(exp)},
             {"level", plain(level)},
             {"groupid", plain(groupid)},
             {"elementalid", plain(elementalid)},
             {"rarity", plain(rarity)},
             {"leadership", plain(leadership)},
             {"power", plain(power)},
             {"awaken", plain(awaken)},
             {"cardtypeArr", cardtypeArr},
             {"deckRowId", deckRowId},
             {"isHeroCard", false},
             {"vipcard", vipcard}};
    // Decided by cardType, while the isHeroCard member compares the full card id.
    if (cardType == CGameConsts::CARD_TYPE_HERO) {
        out["isHeroCard"] = true;
        // The same value goes out under two keys; fill() reads back only "cardmaxlevel".
        out["maxlevel"] = plain(cardmaxlevel);
        out["cardmaxlevel"] = plain(cardmaxlevel);
        out["skilleffecttype"] = skilleffecttype;
        out["skilleffectvalue_1"] = skilleffectvalue_1;
        out["skilleffectvalue_2"] = skilleffectvalue_2;
        out["skillcond_1"] = skillcond_1;
        out["skillcond_2"] = skillcond_2;
        out["gskilleffecttype"] = gskilleffecttype;
        out["gskillcond_1"] = gskillcond_1;
        out["gskillcond_2"] = gskillcond_2;
        out["gskilleffectvalue_1"] = gskilleffectvalue_1;
        out["gskilleffectvalue_2"] = gskilleffectvalue_2;
        out["originpic"] = originpic;
        out["thumbnail"] = thumbnail;
        out["headpic"] = headpic;
    }
    return out;
}

// Copies by way of the item form. A new field must be added to both generateCardData() and fill(),
// or clones, such as the cards of resolved decks, will lack it.
std::shared_ptr<UserCardData> UserCardData::clone() const { return std::make_shared<UserCardData>(generateCardData()); }

}  // namespace zentrove
