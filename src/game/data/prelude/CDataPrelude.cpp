/*
 * Builds the list of training levels and converts it to and from JSON. onInit starts from six
 * built-in records and lays the rows of a table over them, so a missing table or a missing row
 * still leaves a usable level. Afterwards setData can replace the whole list, and getData returns
 * it as an array of records. Changes stay in memory: setData neither saves them nor fires an
 * event.
 */
#include "game/data/prelude/CDataPrelude.h"

#include <cmath>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"

namespace zentrove {

// The key names must match those in fromJson, or a record taken from getData loses fields when it
// is handed back to setData.
Json PreludeLevel::toJson() const {
    return {{"levelid", levelid}, {"guideid", guideid}, {"endguideid", endguideid}, {"dramaid", dramaid},
            {"head", head},       {"name", name},       {"title", title},           {"desc", desc}};
}

PreludeLevel PreludeLevel::fromJson(const Json& record) {
    PreludeLevel l;
    if (record.is_object() && record.contains("levelid")) {
        auto n = TableValue::number(record["levelid"]);
        // An absent or non-numeric levelid becomes 0, which is no training level; the record is
        // still kept.
        l.levelid = n ? TableValue::wholeInt(*n) : 0;
    }
    l.guideid = LooseValue::text(LooseValue::field(record, "guideid"));
    l.endguideid = LooseValue::text(LooseValue::field(record, "endguideid"));
    l.dramaid = LooseValue::text(LooseValue::field(record, "dramaid"));
    l.head = LooseValue::text(LooseValue::field(record, "head"));
    l.name = LooseValue::text(LooseValue::field(record, "name"));
    l.title = LooseValue::text(LooseValue::field(record, "title"));
    l.desc = LooseValue::text(LooseValue::field(record, "desc"));
    return l;
}

std::vector<PreludeLevel> CDataPrelude::builtInLevels() {
    static const char* dramas[] = {"351", "353", "355", "357", "359", "349"};
    static const char* heads[] = {"card_head_8010_1.png", "card_head_8011_1.png", "card_head_8013_1.png",
                                  "card_head_8014_1.png", "card_head_8012_1.png", "card_head_3000_1.png"};
    std::vector<PreludeLevel> out;
    // The loop bound must match the length of both arrays, which are read at i - 1. Level 1 gets
    // "guide_prelude_1_0", "guide_prelude_1_1" and drama "351"; level 6 gets drama "349".
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        PreludeLevel l;
        l.levelid = i;
        l.guideid = "guide_prelude_" + n + "_0";
        l.endguideid = "guide_prelude_" + n + "_1";
        l.dramaid = dramas[i - 1];
        l.head = heads[i - 1];
        // Names and titles come from the table only; the panel's hint has its default.
        l.desc = DEFAULT_DESC;
        out.push_back(std::move(l));
    }
    return out;
}

void CDataPrelude::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _levels = builtInLevels();
    auto table = JsonManager::o().getJson("prelude");
    if (!table || !table->is_array()) {
        CToolLog::o().error("table prelude is missing or not a list; the built-in training levels stay");
        return;
    }
    // Each row fills the level it names; rows of no level 1..6, and later rows of a level already filled, are
    // left out with a log line.
    std::vector<bool> filled(_levels.size(), false);
    for (const auto& row : *table) {
        const auto n = row.is_object() ? TableValue::number(LooseValue::field(row, "levelid")) : std::nullopt;
        // The range is checked before the cast to size_t below. A levelid of 2 passes and fills
        // index 1; 0, 7 and 2.5 are refused.
        const bool known = n && *n >= 1 && *n <= static_cast<double>(_levels.size()) && *n == std::floor(*n);
        // The 0 for an unknown row is only a filler: the test below stops at !known and does not
        // look at filled[0].
        const size_t index = known ? static_cast<size_t>(*n) - 1 : 0;
        if (!known || filled[index]) {
            CToolLog::o().warn("table prelude: a row of no training level, or a second row of one: " + row.dump());
            continue;
        }
        filled[index] = true;
        PreludeLevel& l = _levels[index];
        // Only desc is checked for empty text. The other fields take what the row gives in place
        // of the built-in values, and the two guide ids are not read from the table.
        l.dramaid = LooseValue::text(LooseValue::field(row, "dramaid"));
        l.head = LooseValue::text(LooseValue::field(row, "head"));
        l.title = LooseValue::text(LooseValue::field(row, "title"));
        l.name = LooseValue::text(LooseValue::field(row, "name"));
        const std::string desc = LooseValue::text(LooseValue::field(row, "desc"));
        l.desc = desc.empty() ? DEFAULT_DESC : desc;
    }
}

Json CDataPrelude::getData(const Params&) {
    Json out = Json::array();
    for (const auto& l : _levels) out.push_back(l.toJson());
    return out;
}

void CDataPrelude::setData(const Json& data, const Params&) {
    if (!data.is_array()) {
        CToolLog::o().warn("training levels are not a list; kept as they were");
        return;
    }
    // The new list may have any length and any ids: neither the 1 to 6 range nor the duplicate
    // check of onInit applies here.
    _levels.clear();
    for (const auto& record : data) _levels.push_back(PreludeLevel::fromJson(record));
}

}  // namespace zentrove
