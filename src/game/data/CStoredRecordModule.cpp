#include "game/data/CStoredRecordModule.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

void CStoredRecordModule::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    auto stored = loadData(_storeKey);
    if (stored && stored->is_object()) {
        _record = stored;
        return;
    }
    if (stored) CToolLog::o().warn("[" + name() + "] the stored record is not a record; starting afresh");
    _record = std::make_shared<nlohmann::json>(firstRecord());
}

void CStoredRecordModule::onDestroy(const Params& params) {
    _record.reset();
    CDataModuleBase::onDestroy(params);
}

nlohmann::json CStoredRecordModule::getData(const Params&) { return _record ? *_record : nlohmann::json(nullptr); }

void CStoredRecordModule::setData(const nlohmann::json& data, const Params&) {
    _record = std::make_shared<nlohmann::json>(data);
    saveData(_record, _storeKey);
    CEventBus::sharedBus().dispatchEventWith(_storeKey, false, *_record);
}

}  // namespace zentrove
