/*
 * Checks the log held by CDataEventLog, marks a new event name there and passes the event to a
 * replaceable function, by default the analytics facade.
 */
#include "game/data/eventLog/CEventLogManager.h"

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/module/umeng/UmengameManager.h"

namespace zentrove {

namespace {
// The analytics facade; it reaches the service only on the phone platforms.
void toFacade(const std::string& name, const Json& attr) {
    std::string line = "analytics event: " + name;
    if (!attr.is_null()) line.append(" ").append(attr.dump());
    CToolLog::o().info(line);
    if (attr.is_null()) UmengameManager::Event(name);
    else UmengameManager::EventWithAttributes(name, attr);
}

CEventLogManager::Analytics& analytics() {
    // Created on first use, so setAnalytics may be called even during static initialisation.
    static CEventLogManager::Analytics a = toFacade;
    return a;
}
}  // namespace

void CEventLogManager::setAnalytics(Analytics a) { analytics() = a ? std::move(a) : Analytics(toFacade); }

void CEventLogManager::addOnceUmengEvent(const std::string& name, const Json& attr) {
    Json log = CEngine::getData("CDataEventLog");
    if (!log.is_object()) {
        CToolLog::o().warn("event log not entered; event " + name + " not sent");
        return;
    }
    if (log.contains(name)) return;
    // Marked before it is sent: a send that fails is not repeated, and a listener of the log's
    // announcement that asks for the same event finds the name taken.
    log[name] = true;
    CEngine::setData("CDataEventLog", log);
    analytics()(name, attr);
}

}  // namespace zentrove
