#include "engine/utils/CToolLanguage.h"

#include "engine/appconfig/CToolAssert.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"

namespace zentrove {

namespace {
std::unique_ptr<CToolLanguage>& slot() {
    static std::unique_ptr<CToolLanguage> instance;
    return instance;
}

constexpr const char* TABLE = "lang_cn";

std::string familyOf(const std::string& key) {
    auto cut = key.rfind('_');
    return cut == std::string::npos ? std::string() : key.substr(0, cut + 1);
}
}  // namespace

CToolLanguage& CToolLanguage::o() {
    auto& s = slot();
    if (!s) s.reset(new CToolLanguage());
    return *s;
}

void CToolLanguage::reset() { slot().reset(); }

void CToolLanguage::init() {
    if (_isInited) return;
    Json table = _source.getJson ? _source.getJson(TABLE) : Json();
    if (!table.is_array()) {
        CToolLog::o().error("language table missing or not a list of rows:", TABLE);
        return;
    }
    std::map<std::string, std::string> texts;
    std::vector<std::shared_ptr<const Json>> rows;
    for (auto& row : table) {
        if (!row.is_object()) continue;
        const auto id = row.find("langid");
        const auto text = row.find("lang_cn");
        if (id == row.end() || id->is_null()) continue;
        std::string key = LooseValue::text(*id);
        // A row without a text leaves its key without one.
        if (text != row.end() && !text->is_null()) texts[key] = LooseValue::text(*text);
        else texts.erase(key);
        rows.push_back(std::make_shared<const Json>(std::move(row)));
    }
    _languageObject = std::move(texts);
    _languageArr = std::move(rows);
    if (_source.removeJson) _source.removeJson(TABLE);
    _isInited = true;
}

bool CToolLanguage::hasLanguageString(const std::string& key, const Json&) const {
    return _languageObject.count(key) != 0;
}

std::string CToolLanguage::getLanguageStringOrEmpty(const std::string& key, Json params) const {
    if (!hasLanguageString(key, params)) {
        CToolLog::o().warn(std::string("no text for the language key ").append(key));
        return "";
    }
    return getLanguageString(key, std::move(params));
}

std::string CToolLanguage::getLanguageString(const std::string& key, Json params) const {
    if (!params.is_object()) params = Json::object();
    params["null"] = "";
    params["+"] = ",";
    params["\\n"] = "\n";
    auto it = _languageObject.find(key);
    if (it == _languageObject.end()) {
        CToolAssert::Assert(false, "找不到指定语言ID对应语言资源 ID[" + key + "]");
        return "";
    }
    return CToolString::replaceStringByKey(it->second, params);
}

std::vector<std::shared_ptr<const Json>> CToolLanguage::getLanguageStringArr(const std::string& prefix,
                                                                             const Json&) const {
    std::vector<std::shared_ptr<const Json>> out;
    for (const auto& row : _languageArr) {
        auto id = row->find("langid");
        if (id == row->end()) continue;
        if (familyOf(LooseValue::text(*id)) == prefix) out.push_back(row);
    }
    return out;
}

}  // namespace zentrove
