/*
 * Holds one JSON record in memory between onInit() and onDestroy(), and replaces it as a whole on
 * each set.
 */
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
    // This record is only in memory; setData() is what saves and announces.
    _record = std::make_shared<Json>(firstRecord());
}

void CStoredRecordModule::onDestroy(const Params& params) {
    _record.reset();
    CDataModuleBase::onDestroy(params);
}

Json CStoredRecordModule::getData(const Params&) { return _record ? *_record : Json(nullptr); }

void CStoredRecordModule::setData(const Json& data, const Params&) {
    // The new record is in place before the event goes out, so a listener calling getData() gets
    // it.
    _record = std::make_shared<Json>(data);
    saveData(_record, _storeKey);
    CEventBus::sharedBus().dispatchEventWith(_storeKey, false, *_record);
}

}  // namespace zentrove
