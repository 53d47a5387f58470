/*
 * Builds the pages of a card book from the card tables and the cards a server reply lists as
 * owned. The constructor reduces the reply to an object keyed by card type; getAllCard then picks
 * one card per type, filters, sorts and cuts the result into pages.
 */
#include "game/ui/handbook/HandBookData.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "platform/JsonText.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[HandBookData] " + what); }

double numberIn(const Json& row, const char* key) { return LooseValue::numberOr(LooseValue::field(row, key), 0); }

}  // namespace

HandBookData::HandBookData(const Json& reply) {
    const Json& cards = LooseValue::field(reply, "cards");
    Json parsed;
    // The cards may come as JSON text or as a ready object; both end up as the same object.
    if (cards.is_string()) parsed = platform::parseJsonText(cards.get_ref<const std::string&>());
    else if (cards.is_object()) parsed = cards;
    if (parsed.is_object()) {
        _cards = std::move(parsed);
        return;
    }
    warn("the reply's cards are no object of card types: " + LooseValue::text(cards) + "; nothing counts as owned");
}

HandBookData::Pages HandBookData::getAllCard(int rarity, int race) const {
    const bool unfiltered = rarity == 0 && race == 0;
    // Only a call without filters recounts, so the totals still cover the whole book after a
    // filtered call.
    if (unfiltered) _total = _getted = 0;
    std::vector<Json> kept;
    for (const int type : CardDataManager::getAllType()) {
        const std::string key = std::to_string(type);
        int chosen = INT_MAX;
        bool owned = false;
        if (const Json* ids = LooseValue::find(_cards, key)) {
            owned = true;
            // The newest form the player had of the type: the last id given.
            chosen = ids->is_array() && !ids->empty() ? LooseValue::whole(ids->back(), 0) : 0;
        } else {
            // A type the player lacks is shown by its smallest id: 1203 and 1201 give 1201. An id
            // that is no number becomes INT_MAX and cannot win.
            for (const auto& id : CardDataManager::getAllCardIdWithType(key))
                chosen = std::min(chosen, LooseValue::whole(Json(id), INT_MAX));
        }
        const Json* row = CardDataManager::getCardBaseInfoByCardID(chosen);
        if (!row) {
            warn("card type " + key + " has no card-table row for its card " + std::to_string(chosen) +
                 "; it is left out");
            continue;
        }
        const auto showinbook = LooseValue::number(LooseValue::field(*row, "showinbook"));
        // Only a numeric 0 hides a card; a missing or unreadable value shows it.
        const bool shown = !(showinbook && *showinbook == 0);
        if ((rarity != 0 && numberIn(*row, "rarity") != rarity) || (race != 0 && numberIn(*row, "groupid") != race) ||
            chosen == HERO_CARD_ID || !shown)
            continue;
        Json entry = *row;
        entry["isOwn"] = owned;
        kept.push_back(std::move(entry));
        if (unfiltered) {
            ++_total;
            if (owned) ++_getted;
        }
    }
    // Group ascending, then rarity descending, then card id ascending: within a group, rarity 4
    // comes before rarity 2.
    std::sort(kept.begin(), kept.end(), [](const Json& a, const Json& b) {
        if (numberIn(a, "groupid") != numberIn(b, "groupid")) return numberIn(a, "groupid") < numberIn(b, "groupid");
        if (numberIn(a, "rarity") != numberIn(b, "rarity")) return numberIn(a, "rarity") > numberIn(b, "rarity");
        return numberIn(a, "cardid") < numberIn(b, "cardid");
    });
    Pages pages;
    for (size_t i = 0; i < kept.size(); ++i) {
        // A page opens only when a card needs it, so no cards give no pages and never an empty
        // last one.
        if (i % PAGE_SIZE == 0) pages.emplace_back();
        pages.back().push_back(std::move(kept[i]));
    }
    return pages;
}

}  // namespace zentrove
