#include "game/data/eventLog/CEventLogManager.h"

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

namespace {
void logOnly(const std::string& name, const nlohmann::json& attr) {
    std::string line = "analytics event (no analytics service on this platform): " + name;
    if (!attr.is_null()) line.append(" ").append(attr.dump());
    CToolLog::o().info(line);
}

CEventLogManager::Analytics& analytics() {
    static CEventLogManager::Analytics a = logOnly;
    return a;
}
}  // namespace

void CEventLogManager::setAnalytics(Analytics a) { analytics() = a ? std::move(a) : Analytics(logOnly); }

void CEventLogManager::addOnceUmengEvent(const std::string& name, const nlohmann::json& attr) {
    nlohmann::json log = CEngine::getData("CDataEventLog");
    if (!log.is_object()) {
        CToolLog::o().warn("event log not entered; event " + name + " not sent");
        return;
    }
    if (log.contains(name)) return;
    log[name] = true;
    CEngine::setData("CDataEventLog", log);
    analytics()(name, attr);
}

}  // namespace zentrove
