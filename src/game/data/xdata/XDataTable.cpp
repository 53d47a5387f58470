/*
 * Fetches the two tables through JsonManager on each call and hands out copies, so a caller may
 * change what it gets. Lookups that take the rows or the object work on such a copy, which can
 * serve several of them, and a wrong shape yields none or an empty list.
 */
#include "game/data/xdata/XDataTable.h"

#include <algorithm>
#include <regex>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

Json XDataTable::rows() {
    auto table = JsonManager::o().getJson("xdata", false);
    if (!table || !table->is_array()) {
        CToolLog::o().error("table xdata is missing or not a list");
        return Json::array();
    }
    return *table;
}

std::optional<double> XDataTable::levelAt(const Json& rows, size_t index) {
    if (!rows.is_array() || index >= rows.size() || !rows[index].is_object()) return std::nullopt;
    auto it = rows[index].find("level");
    return it == rows[index].end() ? std::nullopt : TableValue::number(*it);
}

std::optional<double> XDataTable::levelOf(const Json& rows, const std::string& id) {
    if (!rows.is_array()) return std::nullopt;
    for (const auto& row : rows) {
        // Ids are compared as text, so a row with id 7 or "7" answers to "7".
        if (!row.is_object() || !row.contains("id") || TableValue::text(row["id"]) != id) continue;
        auto it = row.find("level");
        // The first row with the id decides: if its level is unreadable the answer is none, and
        // later duplicates are not tried.
        return it == row.end() ? std::nullopt : TableValue::number(*it);
    }
    return std::nullopt;
}

Json XDataTable::dic() {
    auto table = JsonManager::o().getJson("xdataDic", false);
    if (!table || !table->is_object()) {
        CToolLog::o().error("table xdataDic is missing or not an object");
        return Json::object();
    }
    return *table;
}

bool XDataTable::dicFlag(const std::string& key) {
    // Held in a local because the iterator below points into it.
    const Json d = dic();
    auto it = d.find(key);
    return it != d.end() && TableValue::flag(*it);
}

std::vector<XDataTable::PackageUnlock> XDataTable::packageUnlocks(const Json& dic) {
    // The group takes whole five-digit blocks: "package_1013110132_level" gives "1013110132", so
    // its text is sought under "package_1013110132_desc". It sorts before "package_10131_level",
    // as '1' is below '_'.
    static const std::regex pattern("^package_((?:1013[0-9])+)_level$");
    std::vector<PackageUnlock> out;
    if (!dic.is_object()) return out;
    for (auto it = dic.begin(); it != dic.end(); ++it) {
        std::smatch m;
        if (!std::regex_match(it.key(), m, pattern)) continue;
        auto level = TableValue::number(it.value());
        if (!level) continue;
        const std::string descKey = "package_" + m[1].str() + "_desc";
        out.push_back({it.key(), *level, dic.contains(descKey) ? TableValue::text(dic[descKey]) : std::string()});
    }
    // In key order, whatever order the table lists them in.
    std::sort(out.begin(), out.end(), [](const PackageUnlock& a, const PackageUnlock& b) { return a.key < b.key; });
    return out;
}

}  // namespace zentrove
