#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// The language table: texts by key, read once from the configuration table "lang_cn".
class CToolLanguage {
public:
    static CToolLanguage& o();
    // Drops the instance and the table source; for a fresh start in tests.
    static void reset();

    // Where init takes the table from: the configuration table store gives a
    // copy of a table by name (null when it has none) and drops one by name.
    struct TableSource {
        std::function<Json(const std::string& name)> getJson;
        std::function<void(const std::string& name)> removeJson;
    };
    void setTableSource(TableSource source) { _source = std::move(source); }

    // Builds the table once; later calls do nothing. Without a table "lang_cn"
    // it logs an error and stays unbuilt, so a later call can still build it.
    void init();
    bool isInited() const { return _isInited; }

    bool hasLanguageString(const std::string& key, const Json& params = nullptr) const;
    // The key's text with the parameters and the three fixed placeholders filled
    // in; the empty text for a key without one (a debug build fails an assertion).
    std::string getLanguageString(const std::string& key, Json params = nullptr) const;
    // As getLanguageString, but a key without a text gives the empty text with a
    // warning line and never fails: for views drawing data that may name keys
    // the table lacks.
    std::string getLanguageStringOrEmpty(const std::string& key, Json params = nullptr) const;
    // The rows whose key, cut after its last "_", equals the prefix; in table order.
    std::vector<std::shared_ptr<const Json>> getLanguageStringArr(const std::string& prefix,
                                                                  const Json& params = nullptr) const;

private:
    CToolLanguage() = default;

    std::map<std::string, std::string> _languageObject;
    std::vector<std::shared_ptr<const Json>> _languageArr;
    bool _isInited = false;
    TableSource _source;
};

}  // namespace zentrove
