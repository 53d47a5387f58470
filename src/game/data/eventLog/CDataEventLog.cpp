/*
 * Loads the log from the local store on init, hands out copies, and on setData replaces, saves and
 * announces it as a whole.
 */
#include "game/data/eventLog/CDataEventLog.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

void CDataEventLog::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    auto stored = loadData(KEY);
    if (stored && stored->is_object()) {
        _log = stored;
    } else {
        if (stored) CToolLog::o().warn("stored event log is not an object; starting a new one");
        // Held in memory only; nothing is saved before the first setData.
        _log = std::make_shared<Json>(Json::object());
    }
}

// Null until entered: a log not loaded yet must not be written over the stored one.
Json CDataEventLog::getData(const Params&) { return isInit() ? *_log : Json(); }

void CDataEventLog::setData(const Json& data, const Params&) {
    if (!isInit() || !data.is_object()) {
        CToolLog::o().warn("event log not entered or not an object; kept as it was");
        return;
    }
    // A fresh object, so the value loaded from or given to the store earlier stays unchanged.
    _log = std::make_shared<Json>(data);
    saveData(_log, KEY);
    CEventBus::sharedBus().dispatchEventWith(KEY, false, *_log);
}

}  // namespace zentrove
