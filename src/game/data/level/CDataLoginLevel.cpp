/*
 * Loads a record from device storage at start and keeps it in memory; each set replaces it, saves
 * it and then announces it.
 */
#include "game/data/level/CDataLoginLevel.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

void CDataLoginLevel::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    auto stored = loadData(STORE_KEY);
    // A stored value that is not an object gives way to an empty one, so readers can look up keys
    // at once even on a first run.
    _record = stored && stored->is_object() ? stored : std::make_shared<nlohmann::json>(nlohmann::json::object());
}

void CDataLoginLevel::onDestroy(const Params& params) {
    _record.reset();
    CDataModuleBase::onDestroy(params);
}

nlohmann::json CDataLoginLevel::getData(const Params&) { return _record ? *_record : nlohmann::json(nullptr); }

void CDataLoginLevel::setData(const nlohmann::json& data, const Params&) {
    _record = std::make_shared<nlohmann::json>(data);
    saveData(_record, STORE_KEY);
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataLoginLevel, false, *_record);
}

}  // namespace zentrove
