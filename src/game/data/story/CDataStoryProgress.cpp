/*
 * Keeps the flat list of story records as the source and derives the grouped view from it. setData
 * and updateProgress change the list and then call regroup, which rebuilds the groups from
 * nothing, so a change to the list without regroup leaves getData stale.
 */
#include "game/data/story/CDataStoryProgress.h"

#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
// Tests the key first because reading a missing key of a const Json is undefined; a missing key or
// a non-object gives null.
Json field(const Json& record, const char* name) {
    return record.is_object() && record.contains(name) ? record[name] : Json();
}
}  // namespace

Json CDataStoryProgress::getData(const Params&) { return _groups; }

void CDataStoryProgress::setData(const Json& data, const Params&) {
    if (data.is_array()) {
        _records = data;
    } else {
        if (!data.is_null()) CToolLog::o().warn("story progress is not a list; held as none");
        _records = Json::array();
    }
    regroup();
}

void CDataStoryProgress::updateProgress(const Json& record) {
    if (!record.is_object()) {
        CToolLog::o().warn("story progress record is not an object; ignored");
        return;
    }
    bool matched = false;
    for (auto& held : _records) {
        if (TableValue::same(field(held, "stageLevelId"), field(record, "stageLevelId")) &&
            TableValue::same(field(held, "mapStageId"), field(record, "mapStageId"))) {
            held = record;
            matched = true;
        }
    }
    if (!matched) _records.push_back(record);
    regroup();
}

// A group opens where the chapter differs from the record just before: chapters 1, 1, 2 give
// groups of two and one. The order of the list therefore decides the grouping.
void CDataStoryProgress::regroup() {
    _groups = Json::array();
    Json previous;
    for (const auto& record : _records) {
        const Json chapter = field(record, "mapStageId");
        if (_groups.empty() || !TableValue::same(chapter, previous)) _groups.push_back(Json::array());
        _groups.back().push_back(record);
        previous = chapter;
    }
}

void CDataStoryProgress::onDestroy(const Params& params) {
    _records = Json::array();
    _groups = Json::array();
    CDataModuleBase::onDestroy(params);
}

}  // namespace zentrove
