#include "game/data/prelude/CDataPrelude.h"

#include <algorithm>
#include <limits>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"

namespace zentrove {

Json PreludeLevel::toJson() const {
    return {{"levelid", levelid}, {"guideid", guideid}, {"endguideid", endguideid}, {"dramaid", dramaid},
            {"head", head},       {"name", name},       {"title", title},           {"desc", desc}};
}

PreludeLevel PreludeLevel::fromJson(const Json& record) {
    PreludeLevel l;
    if (record.is_object() && record.contains("levelid")) {
        auto n = TableValue::number(record["levelid"]);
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
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        PreludeLevel l;
        l.levelid = i;
        l.guideid = "guide_prelude_" + n + "_0";
        l.endguideid = "guide_prelude_" + n + "_1";
        l.dramaid = dramas[i - 1];
        l.head = heads[i - 1];
        l.name = "name" + n;
        l.title = "title" + n;
        l.desc = "desc" + n;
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
    std::vector<Json> rows;
    for (const auto& row : *table)
        if (row.is_object()) rows.push_back(row);
    // By level number: compared as text, level 10 would come before level 2.
    auto levelOf = [](const Json& row) {
        auto n = row.contains("levelid") ? TableValue::number(row["levelid"]) : std::nullopt;
        return n ? *n : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) { return levelOf(a) < levelOf(b); });
    for (size_t i = 0; i < rows.size() && i < _levels.size(); ++i) {
        const auto& row = rows[i];
        PreludeLevel& l = _levels[i];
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
    _levels.clear();
    for (const auto& record : data) _levels.push_back(PreludeLevel::fromJson(record));
}

}  // namespace zentrove
