/*
 * Works out what the fragment exchange offers, without touching the screen. Id lists from the
 * server and rows keyed by card id meet in offers, whose result filter narrows with the help of
 * rarityOf and factionOf. Bad input is mostly logged and left out, so callers get a shorter or
 * empty list instead of an error.
 */
#include "game/ui/fragment/FragmentRules.h"

#include <cstdio>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/xdata/XDataTable.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[FragmentRules] " + what); }

bool isRandom(const std::string& id) { return id == FragmentRules::RANDOM_S || id == FragmentRules::RANDOM_A; }

}  // namespace

std::vector<std::string> FragmentRules::idList(const Json& field, const char* what) {
    Json list = field;
    if (field.is_string()) {
        // With exceptions switched off, broken text gives a discarded value, which is tested next,
        // instead of throwing.
        list = Json::parse(field.get<std::string>(), nullptr, false);
        if (list.is_discarded()) {
            warn(std::string("the field ") + what + " is no JSON text: " + field.dump() + "; no offers from it");
            return {};
        }
    }
    // An absent list is taken as an empty one without a log line; only a value of the wrong kind
    // is reported.
    if (list.is_null()) return {};
    if (!list.is_array()) {
        warn(std::string("the field ") + what + " is no list: " + field.dump() + "; no offers from it");
        return {};
    }
    std::vector<std::string> out;
    for (const auto& id : list) {
        const std::string text = TableValue::text(id);
        if (!text.empty()) out.push_back(text);
        else warn(std::string("an empty card id in ") + what + ": " + field.dump());
    }
    return out;
}

Json FragmentRules::rowsByCard(const Json& table) {
    Json out = Json::object();
    if (!table.is_array()) {
        warn("the table fragment is missing or no list; nothing is on offer");
        return out;
    }
    for (const auto& row : table) {
        const std::string card = TableValue::text(TableValue::cell(row, "cardid"));
        if (card.empty()) continue;
        out[card] = row;
    }
    return out;
}

// The order of adding is the order in the grid. An id in both lists is offered twice, once plain
// and once as vip.
Json FragmentRules::offers(const Json& byCard, const std::vector<std::string>& cardlist,
                           const std::vector<std::string>& vip) {
    Json out = Json::array();
    const auto add = [&](const std::string& id, bool isVip) {
        // The random offers pass this test too, so they need rows of their own in the table, under
        // the ids -1 and -2.
        if (!byCard.is_object() || !byCard.contains(id)) {
            warn("card " + id + " has no row in the table fragment; it is not offered");
            return;
        }
        Json row = byCard[id];
        row["vip"] = isVip;
        out.push_back(std::move(row));
    };
    add(RANDOM_S, false);
    add(RANDOM_A, false);
    for (const auto& id : cardlist) add(id, false);
    for (const auto& id : vip) add(id, true);
    return out;
}

// A card that cannot be looked up gets 0, so it fails every rarity filter and is seen only while
// that filter is off.
int FragmentRules::rarityOf(const Json& offer) {
    const std::string id = TableValue::text(TableValue::cell(offer, "cardid"));
    if (id == RANDOM_S) return 5;
    if (id == RANDOM_A) return 4;
    Card card;
    const double n = TableValue::numberOr(Json(id), 0);
    if (!card.initWithCardid(static_cast<int>(n))) return 0;
    return card.intValue("rarity");
}

int FragmentRules::factionOf(const Json& offer) {
    const std::string id = TableValue::text(TableValue::cell(offer, "cardid"));
    // Random offers have no faction, so picking one hides them, while a rarity filter can still
    // let them through.
    if (isRandom(id)) return 0;
    Card card;
    if (!card.initWithCardid(static_cast<int>(TableValue::numberOr(Json(id), 0)))) return 0;
    return card.intValue("groupid");
}

Json FragmentRules::filter(const Json& offers, int faction, int rarity) {
    Json out = Json::array();
    if (!offers.is_array()) return out;
    for (const auto& offer : offers) {
        if (faction != 0 && factionOf(offer) != faction) continue;
        if (rarity != 0 && rarityOf(offer) != rarity) continue;
        Json row = offer;
        row["isSelected"] = false;
        out.push_back(std::move(row));
    }
    return out;
}

// 90061000 ms is 90061 s and gives "25:01:01". Parts of a second are dropped, so 999 ms already
// shows "00:00:00".
std::string FragmentRules::clock(unsigned long long ms) {
    // A wait of more than a day shows all its hours: wrapped at 24 it would promise the change a day early.
    const unsigned long long s = ms / 1000;
    // Even the largest possible value needs only 13 digits for the hours, so the text fits with
    // room to spare.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02llu:%02llu:%02llu", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

// The first matching row decides; a row without a usable cost gives 0.
double FragmentRules::refreshPrice() {
    const Json rows = XDataTable::rows();
    for (const auto& row : rows)
        if (TableValue::text(TableValue::cell(row, "id")) == "fragDiamond")
            return TableValue::numberOr(TableValue::cell(row, "cost"), 0);
    warn("xdata has no row fragDiamond; the refresh costs nothing");
    return 0;
}

}  // namespace zentrove
