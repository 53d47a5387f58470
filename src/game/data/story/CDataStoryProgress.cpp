#include "game/data/story/CDataStoryProgress.h"

#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"

namespace zentrove {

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
        if (TableValue::same(LooseValue::field(held, "stageLevelId"), LooseValue::field(record, "stageLevelId")) &&
            TableValue::same(LooseValue::field(held, "mapStageId"), LooseValue::field(record, "mapStageId"))) {
            held = record;
            matched = true;
        }
    }
    if (!matched) _records.push_back(record);
    regroup();
}

void CDataStoryProgress::regroup() {
    _groups = Json::array();
    Json previous;
    for (const auto& record : _records) {
        const Json chapter = LooseValue::field(record, "mapStageId");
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
