/*
 * Turns the two drama tables into maps held in memory and answers lookups from them. The lookups
 * by id and by name first call build(), which does its work once and then returns at once.
 * Language keys are resolved to text during that build, so a later change of language shows only
 * after reset() and a new build. A lookup returns a pointer into the maps, or null for an unknown
 * id or name.
 */
#include "game/module/drama/DramasHelper.h"

#include <map>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/card/CardDataManager.h"

namespace zentrove {

namespace {

// A default Index is the unbuilt state, which reset() restores by assigning a fresh one.
struct Index {
    bool built = false;
    std::map<std::string, DramaEntry> entries;
    std::map<std::string, DramaMapRow> names;
};

Index& index() {
    static Index i;
    return i;
}

std::string lang(const std::string& key, const Json& params = nullptr) {
    // An empty key means the row has no such text, so it gives an empty string without asking the
    // language table.
    if (key.empty()) return "";
    return CToolLanguage::o().getLanguageStringOrEmpty(key, params);
}

// Rows of a table that is a list of rows or an object of rows.
template <class Fn>
void eachRow(const std::shared_ptr<Json>& table, Fn fn) {
    // A missing table counts as one without rows. build() still marks the index as built, so
    // lookups then find nothing until reset().
    if (!table) return;
    if (table->is_array() || table->is_object()) {
        for (const auto& row : *table)
            if (row.is_object()) fn(row);
    }
}

// The speaker's name and head from the row's cardid.
void resolveSpeaker(const Json& row, DramaEntry& e) {
    const auto card = TableValue::number(TableValue::cell(row, "cardid"));
    if (!card) return;
    const double id = *card;
    // Ids 1 to 3 are speakers without a card and get a name but no head. Ids above 100 are looked
    // up as cards. An id in between, such as 50, leaves both name and head empty.
    if (id == 1) {
        e.speakername = lang(TableValue::text(TableValue::cell(row, "title")));
    } else if (id == 2) {
        e.speakername = lang("DRAMA_000");
    } else if (id == 3) {
        e.speakername = lang("DRAMA_037");
    } else if (id > 100) {
        const auto* cardRow = CardDataManager::getCardBaseInfoByCardID(TableValue::wholeInt(id));
        // A missing card row and a row without a cardtype both end as an empty type, so one check
        // covers both.
        const std::string type = cardRow ? TableValue::text(TableValue::cell(*cardRow, "cardtype")) : "";
        if (type.empty()) {
            // A speaker the card table lacks is shown as nobody rather than as a guessed card.
            CToolLog::o().warn("DramasHelper: entry " + e.id + " names card " +
                               TableValue::text(TableValue::cell(row, "cardid")) + ", which the card table lacks");
            return;
        }
        // The card type, not the card id, picks the name and the picture: type "7" gives the key
        // "CARD_SHORTNAME_7" and the file "drama/7.png".
        e.speakername = lang("CARD_SHORTNAME_" + type);
        e.headpic = "drama/" + type + ".png";
        CToolLog::o().debug("headpic:" + e.headpic);
    }
}

}  // namespace

void DramasHelper::build() {
    auto& idx = index();
    if (idx.built) return;
    eachRow(JsonManager::o().getJson(DRAMA_TABLE), [&](const Json& row) {
        DramaEntry e;
        e.id = TableValue::text(TableValue::cell(row, "id"));
        e.nextid = TableValue::text(TableValue::cell(row, "nextid"));
        e.type = TableValue::text(TableValue::cell(row, "type"));
        e.bg = TableValue::text(TableValue::cell(row, "bg"));
        // The speaker first: a title card's speaker is its title key's text.
        resolveSpeaker(row, e);
        const std::string textKey = TableValue::text(TableValue::cell(row, "text"));
        e.text = textKey == PARAM_TEXT_KEY ? lang(textKey, Json{{"value1", PARAM_TEXT_VALUE1}}) : lang(textKey);
        e.title = lang(TableValue::text(TableValue::cell(row, "title")));
        // std::move is only a cast here, so e.id is still whole when it serves as the key. If two
        // rows share an id, the later one replaces the earlier.
        idx.entries[e.id] = std::move(e);
    });
    eachRow(JsonManager::o().getJson(DRAMA_MAP_TABLE), [&](const Json& row) {
        DramaMapRow r{TableValue::text(TableValue::cell(row, "dramaname")),
                      TableValue::text(TableValue::cell(row, "dramaid"))};
        idx.names[r.dramaname] = std::move(r);
    });
    // Set only after both tables are read, so a build cut short by an exception runs again on the
    // next lookup.
    idx.built = true;
}

const DramaEntry* DramasHelper::getDramaById(const std::string& id) {
    build();
    auto& entries = index().entries;
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
}

const DramaEntry* DramasHelper::getDramaById(const Json& id) { return getDramaById(TableValue::text(id)); }

const DramaMapRow* DramasHelper::getDramaByName(const std::string& name) {
    build();
    auto& names = index().names;
    auto it = names.find(name);
    return it == names.end() ? nullptr : &it->second;
}

// Destroys the stored entries, so a pointer from an earlier lookup must not be used after this
// call.
void DramasHelper::reset() { index() = Index{}; }

}  // namespace zentrove
