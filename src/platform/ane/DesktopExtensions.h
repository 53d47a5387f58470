#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::platform::ane {

class ExtensionContext;

// The desktop's stand-ins for the phone's native extensions. Each writes one
// notice when its first context opens. What they record goes to files of the
// storage folder (readable by their owner alone) and can be read here by tests:
// - "com.qel.ane.umengame": every call as one JSON line {time, function, args} in analytics.log;
// - "com.qel.ane.localNotification": the current schedule in notifications.json
//   {"badge", "scheduled": [{code, fireTime, fireLocal, record}]}, written on the loop's
//   next timer pass after a change (scheduled() is current at once); nothing is ever selected
//   on the desktop unless a test asks for it (selectNotification);
// - "com.qel.ane.getui": every call as a JSON line in push.log (no key or secret); after "getuiInit" the client
//   id "KOnClientIdReceived" follows on a later loop turn;
// - "com.qel.ane.memwarn": never warns, memory is never low;
// - "com.qel.androiduuid.Extension": no device UUID ("");
// - "com.qel.ane.androidupdate": "update" opens the address like a web page and is logged in update.log;
// - "com.qel.ane.MACAddress", "com.qel.ane.chartboost": not present.
class DesktopExtensions {
public:
    static constexpr const char* ANALYTICS_LOG = "analytics.log";
    static constexpr const char* NOTIFICATIONS_FILE = "notifications.json";
    static constexpr const char* PUSH_LOG = "push.log";
    static constexpr const char* UPDATE_LOG = "update.log";

    static std::shared_ptr<ExtensionContext> create(const std::string& extensionId, const std::string& contextType);
    // Forgets the schedule, the badge, the calls and which notices were written.
    static void reset();

    struct Scheduled {
        std::string code;
        Json record;
        int64_t fireTime = 0;   // epoch milliseconds
        std::string fireLocal;  // "YYYY-MM-DD HH:MM:SS" local time
    };
    // The notifications scheduled now, in the order they were handed over.
    static const std::vector<Scheduled>& scheduled();
    static const Scheduled* findScheduled(const std::string& code);
    // Whether the calls below are recorded (for tests to read back); off unless asked.
    static void keepCalls(bool on);
    // Every call of the local-notification extension: {function, args}.
    static const std::vector<Json>& notificationCalls();
    static int badgeNumber();
    // The player selects the scheduled notification of the code: every open
    // context reports "notificationSelected". False when nothing has that code.
    static bool selectNotification(const std::string& code);
    // Every call of the push extension: {function, args}.
    static const std::vector<Json>& pushCalls();
    // The arguments as push.log shows them: the key and the secrets of "getuiInit" are MASK.
    static constexpr const char* MASK = "***";
    static Json maskedPushArgs(const std::string& function, const Json& args);
    // The client id the push stand-in reports for an application id.
    static std::string clientIdFor(const std::string& appId);
    // Every address handed to "update".
    static const std::vector<std::string>& updates();

    // Local time text of epoch milliseconds.
    static std::string localTimeText(int64_t epochMillis);
    static std::filesystem::path storageFile(const char* name);
};

}  // namespace zentrove::platform::ane
