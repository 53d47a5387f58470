/*
 * Loads the login record from the store at start, keeps it in memory, and saves and announces it
 * on each set.
 */
#include "game/data/auth/CDataAuth.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

void CDataAuth::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    auto stored = loadData(STORE_KEY);
    // A stored value that is no object is replaced by an empty record without a log line.
    _record = stored && stored->is_object() ? stored : std::make_shared<nlohmann::json>(nlohmann::json::object());
}

void CDataAuth::onDestroy(const Params& params) {
    _record.reset();
    CDataModuleBase::onDestroy(params);
}

nlohmann::json CDataAuth::getData(const Params&) { return _record ? *_record : nlohmann::json(nullptr); }

void CDataAuth::setData(const nlohmann::json& data, const Params&) {
    _record = std::make_shared<nlohmann::json>(data);
    saveData(_record, STORE_KEY);
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataAuth, false, *_record);
}

}  // namespace zentrove
