/*
 * Turns a hero record, keyed as the server sends it, into a battle Card. initWithData reads known
 * keys into numeric members and keeps the rest raw in _extra; convertToCard then writes from both
 * onto a Card and adds the picture names and the group's columns. makeInitCardData feeds a
 * built-in record through the same two steps, so a starting hero is shaped like a loaded one.
 */
#include "game/data/heroCard/CHeroCardInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardValue.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {
namespace {

// Whole numbers go on the card as integers, as the server writes them.
Json plain(double v) {
    // Below 2 to the 53rd a double holds each whole number exactly, so the cast loses nothing: 3.0
    // becomes 3, while 2.5 stays as it is.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return static_cast<int64_t>(v);
    return v;
}

double numberOf(const Json& value, double before) {
    const double n = CardValue::toNumber(value);
    // A value that does not read as a number leaves the member as it was.
    return std::isnan(n) ? before : n;
}

std::string photoText(int photo) { return std::to_string(photo); }

}  // namespace

// Photo 1 gives card_big_1011.jpg: the number is appended, not added.
std::string CHeroCardInfo::originPic(int photo) { return "card_big_101" + photoText(photo) + ".jpg"; }
std::string CHeroCardInfo::thumbnail(int photo) { return "card_small_101" + photoText(photo) + ".jpg"; }
std::string CHeroCardInfo::headPic(int photo) { return "card_head_101" + photoText(photo) + ".png"; }

Json CHeroCardInfo::extra(const std::string& key) const {
    const auto it = _extra.find(key);
    return it == _extra.end() ? Json() : *it;
}

void CHeroCardInfo::initWithData(const Json& data) {
    if (!data.is_object()) return;
    // Only keys present in data change anything, so a partial record can be applied over an
    // earlier one.
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "level") level = numberOf(v, level);
        else if (key == "cardmaxlevel") maxLevel = numberOf(v, maxLevel);
        else if (key == "leadership") leadership = numberOf(v, leadership);
        else if (key == "maxleadership") maxleadership = numberOf(v, maxleadership);
        else if (key == "power") power = numberOf(v, power);
        else if (key == "maxpower") maxpower = numberOf(v, maxpower);
        else if (key == "photo") photo = numberOf(v, photo);
        else if (key == "rarity") rarity = numberOf(v, rarity);
        else if (key == "groupid") groupid = numberOf(v, groupid);
        else if (key == "skilltype") skilltype = numberOf(v, skilltype);
        else if (key == "elementalid") elementalid = numberOf(v, elementalid);
        else if (key == "skilleffectvalue_1") {
            skillvalue1 = numberOf(v, skillvalue1);
            // Kept raw as well, because convertToCard copies this key from _extra and not from the
            // number.
            _extra[key] = v;
        } else if (key == "skilleffectvalue_2") {
            skillvalue2 = numberOf(v, skillvalue2);
            _extra[key] = v;
        } else if (key == "skillTree") {
            if (v.is_array()) skillTree = v;
        } else {
            if (key == "uid") uid = numberOf(v, uid);
            // Includes cardid and cardtype, which convertToCard does not read back: it writes its
            // own constants.
            _extra[key] = v;
        }
    }
}

Card CHeroCardInfo::makeInitCardData(int playerLevel) {
    // One star per ten player levels, at most five: level 37 gives 3, level 80 gives 5, and a
    // negative level gives 0.
    const int stars = std::clamp(playerLevel / 10, 0, 5);
    CHeroCardInfo info;
    info.initWithData(Json{{"cardid", HERO_CARD_ID},
                           {"cardtype", HERO_CARD_TYPE},
                           {"cardmaxlevel", 5},
                           {"level", stars},
                           {"rarity", stars},
                           {"elementalid", 6},
                           {"groupid", 0},
                           {"leadership", 1},
                           {"power", 1},
                           {"maxleadership", 9},
                           {"maxpower", 9},
                           {"photo", 1},
                           {"skilltype", 0},
                           {"skilleffecttype", 0},
                           {"skillcond_1", 0},
                           {"skillcond_2", 0},
                           {"skilleffectvalue_1", 0},
                           {"skilleffectvalue_2", 0},
                           {"skillTree", Json(std::vector<int>(16, 0))}});
    return info.convertToCard();
}

void CHeroCardInfo::applyGroupRow(Card& card, double groupid) {
    auto groups = JsonManager::o().getJson("group", false);
    if (!groups || !groups->is_array()) return;
    for (const auto& row : *groups) {
        // A row whose groupid reads as NaN never matches.
        if (!row.is_object() || CardValue::toNumber(row.value("groupid", Json())) != groupid) continue;
        for (auto it = row.begin(); it != row.end(); ++it) card.set(it.key(), it.value());
        // The first matching row wins; without a match the card is unchanged.
        return;
    }
}

Card CHeroCardInfo::convertToCard() const {
    Card card;
    card.set("cardid", HERO_CARD_ID);
    card.set("cardtype", HERO_CARD_TYPE);
    card.set("level", plain(level));
    card.set("cardmaxlevel", plain(maxLevel));
    card.setLeadership(plain(leadership));
    card.setPower(plain(power));
    card.set("needexp", -1);
    // A photo that is NaN or infinite has no int value and falls back to picture 1.
    const int p = std::isfinite(photo) ? static_cast<int>(photo) : 1;
    card.set("originpic", originPic(p));
    card.set("thumbnail", thumbnail(p));
    card.set("headpic", headPic(p));
    card.set("rarity", plain(rarity));
    card.set("groupid", plain(groupid));
    card.set("elementalid", plain(elementalid));
    for (const char* key :
         {"skillcond_1", "skillcond_2", "skilleffecttype", "skilleffectvalue_1", "skilleffectvalue_2"})
        card.set(key, extra(key));
    card.set("skilltype", plain(skilltype));
    card.set("cardname", CToolLanguage::o().getLanguageString("CARD_NAME_101"));
    // Applied after the card's own keys, so a column of the same name in the group row replaces
    // them.
    applyGroupRow(card, groupid);
    // Group 0 carries no group skill: these keys are blanked even if the table has a row for 0.
    if (groupid == 0) {
        for (const char* key :
             {"gskillcond_1", "gskillcond_2", "gskilleffecttype", "gskilleffectvalue_1", "gskilleffectvalue_2"})
            card.set(key, "");
    }
    card.set("skillTree", skillTree);
    return card;
}

UserCardData CHeroCardInfo::convertToUsrCardData() const { return UserCardData(convertToCard().toJson()); }

}  // namespace zentrove
