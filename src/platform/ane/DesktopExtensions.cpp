/*
 * Answers named calls for the phone extensions a desktop lacks, one small context class per
 * extension id. The contexts hold almost nothing themselves: calls arrive in onCall, change one
 * shared State, and the static accessors read that State back. Logs are appended during the call,
 * while the notification schedule is written later from a zero-delay timer, which needs a current
 * Runtime. Results that must come back later, such as the push client id, go out as status events.
 */
#include "platform/ane/DesktopExtensions.h"

#include <ctime>
#include <set>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/ane/ExtensionContext.h"
#include "platform/fs/WholeFile.h"
#include "platform/web/UrlOpener.h"

namespace zentrove::platform::ane {

namespace {
using json = zentrove::Json;

// Declared ahead because State holds a weak_ptr to it, which may name an incomplete type.
struct PendingWrite;

struct State {
    std::set<std::string> noticed;
    // Weak on purpose: the timer's callback owns the pending write, so dropping the timer destroys
    // it and its destructor writes the file.
    std::weak_ptr<PendingWrite> pendingWrite;
    std::vector<DesktopExtensions::Scheduled> scheduled;
    std::vector<json> notificationCalls;
    int badge = 0;
    std::vector<json> pushCalls;
    std::vector<std::string> updates;
    // Weak, so being listed here does not keep a context alive.
    std::vector<std::weak_ptr<ExtensionContext>> notificationContexts;
    std::string selectedCode;
    json selectedData;
};
State& state() {
    static State s;
    return s;
}
// Off in the client: a record that only tests read would grow for as long as it runs.
bool g_keepCalls = false;

void noticeOnce(const std::string& id, const std::string& what) {
    // The insert result doubles as the test: only the first call for an id finds it absent and
    // writes the notice.
    if (state().noticed.insert(id).second) notice("extension " + id + " stands in for " + what);
}

void appendLine(const char* file, const std::string& function, const json& args) {
    auto path = DesktopExtensions::storageFile(file);
    // Without a storage folder the call is simply not logged.
    if (path.empty()) return;
    json line = {{"time", wallClockMillis()}, {"function", function}, {"args", args}};
    // The replace handler turns invalid UTF-8 into a replacement character; the default handler
    // would throw out of the extension call. A failed append only leads to a notice.
    if (auto e = WholeFile::append(path, line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n')) notice(*e);
}

// Reads the state when it runs, not when the change was made, so one write covers all changes up
// to then. The atomic write replaces the whole file.
void writeSchedule(const std::filesystem::path& path) {
    json list = json::array();
    for (const auto& s : state().scheduled)
        list.push_back({{"code", s.code}, {"fireTime", s.fireTime}, {"fireLocal", s.fireLocal}, {"record", s.record}});
    json doc = {{"badge", state().badge}, {"scheduled", list}};
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
    if (auto e = WholeFile::writeAtomic(path, WholeFile::Bytes(text.begin(), text.end()))) notice(*e);
}

// The schedule file is written once per loop turn, not once per call: cancelling
// the regular set alone is fifty calls. A runtime that ends before the turn still
// writes it when its timers go.
struct PendingWrite {
    std::filesystem::path path;
    // True until the write has happened or reset() has called it off.
    bool armed = true;
    void flush() {
        if (!armed) return;
        // Cleared before writing, so the destructor that follows the timer's flush does not write
        // a second time.
        armed = false;
        writeSchedule(path);
    }
    ~PendingWrite() { flush(); }
};

void scheduleChanged() {
    auto path = DesktopExtensions::storageFile(DesktopExtensions::NOTIFICATIONS_FILE);
    if (path.empty()) return;
    auto& s = state();
    // A write still to come for the same path will pick up this change as well. The armed test
    // matters because a flushed write can still be locked while its callback lives, and the path
    // test gives a changed storage folder its own write.
    if (auto pending = s.pendingWrite.lock(); pending && pending->armed && pending->path == path) return;
    auto pending = std::make_shared<PendingWrite>();
    pending->path = path;
    s.pendingWrite = pending;
    // Runtime::current() is not null here, since storageFile gives an empty path without a
    // runtime.
    Runtime::current()->timers().setTimeout(0, [pending] { pending->flush(); });
}

// Takes an argument as text: a string as it is, any other value as its JSON (7 gives "7"), a
// missing or null one as "".
std::string textArg(const json& args, size_t i) {
    if (i < args.size() && args[i].is_string()) return args[i].get<std::string>();
    if (i < args.size() && !args[i].is_null()) return args[i].dump();
    return "";
}

class Analytics final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;

protected:
    json onCall(const std::string& fn, const json& args) override {
        appendLine(DesktopExtensions::ANALYTICS_LOG, fn, args);
        return nullptr;
    }
};

class LocalNotifications final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;

protected:
    json onCall(const std::string& fn, const json& args) override {
        auto& s = state();
        if (g_keepCalls && (fn == "notify" || fn == "cancel" || fn == "cancelAll"))
            s.notificationCalls.push_back({{"function", fn}, {"args", args}});
        if (fn == "notify") {
            DesktopExtensions::Scheduled item;
            item.code = textArg(args, 0);
            item.record = args.size() > 1 ? args[1] : json::object();
            const json* fire =
                item.record.is_object() && item.record.contains("fireDate") ? &item.record["fireDate"] : nullptr;
            // A missing or non-numeric fireDate counts as due now.
            item.fireTime = fire && fire->is_number() ? fire->get<int64_t>() : wallClockMillis();
            item.fireLocal = DesktopExtensions::localTimeText(item.fireTime);
            // A code is scheduled at most once. Notifying "a", "b" and "a" again leaves "b", "a":
            // the new entry replaces the old one and goes to the end.
            std::erase_if(s.scheduled, [&](const auto& x) { return x.code == item.code; });
            s.scheduled.push_back(std::move(item));
            scheduleChanged();
        } else if (fn == "cancel") {
            const auto code = textArg(args, 0);
            // Cancelling an unknown code changes nothing, so it causes no write.
            if (std::erase_if(s.scheduled, [&](const auto& x) { return x.code == code; }) > 0) scheduleChanged();
        } else if (fn == "cancelAll") {
            s.scheduled.clear();
            scheduleChanged();
        } else if (fn == "getApplicationBadgeNumber") {
            return s.badge;
        } else if (fn == "setApplicationBadgeNumber") {
            s.badge = !args.empty() && args[0].is_number() ? args[0].get<int>() : 0;
            // The badge is stored in the same file as the schedule, so it needs the same write.
            scheduleChanged();
        } else if (fn == "getSelectedNotificationData") {
            return s.selectedData;
        } else if (fn == "getSelectedNotificationCode") {
            return s.selectedCode.empty() ? json(nullptr) : json(s.selectedCode);
        }
        // "createManager" and "checkForNotificationAction": a desktop has nothing pending.
        return nullptr;
    }
};

class Push final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;
    // A weak reference to the object itself, set by create() once the shared_ptr exists. The timer
    // in onCall captures it, so a waiting answer does not prolong the context's life.
    std::weak_ptr<ExtensionContext> self;

protected:
    json onCall(const std::string& fn, const json& args) override {
        if (g_keepCalls) state().pushCalls.push_back({{"function", fn}, {"args", args}});
        // Masked before it reaches the file.
        appendLine(DesktopExtensions::PUSH_LOG, fn, DesktopExtensions::maskedPushArgs(fn, args));
        if (fn == "getuiInit") {
            auto* rt = Runtime::current();
            if (!rt) return nullptr;
            const auto id = DesktopExtensions::clientIdFor(textArg(args, 0));
            // The service answers later, never inside the call; a context gone by then hears nothing.
            rt->timers().setTimeout(0, [weak = self, id] {
                // A context that is alive but disposed drops the event in dispatchStatus.
                if (auto ctx = weak.lock()) ctx->dispatchStatus("KOnClientIdReceived", id);
            });
        }
        return nullptr;
    }
};

class MemoryWarning final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;

protected:
    json onCall(const std::string& fn, const json&) override {
        if (fn == "isMemLow") return false;
        return nullptr;
    }
};

class DeviceUuid final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;

protected:
    json onCall(const std::string&, const json&) override { return ""; }
};

class AndroidUpdate final : public ExtensionContext {
public:
    using ExtensionContext::ExtensionContext;

protected:
    json onCall(const std::string& fn, const json& args) override {
        if (fn != "update") return nullptr;
        const auto url = textArg(args, 0);
        if (g_keepCalls) state().updates.push_back(url);
        appendLine(DesktopExtensions::UPDATE_LOG, fn, args);
        web::UrlOpener::open(url);
        return nullptr;
    }
};
}  // namespace

std::shared_ptr<ExtensionContext> DesktopExtensions::create(const std::string& id, const std::string& type) {
    if (id == "com.qel.ane.umengame") {
        noticeOnce(id, std::string("the analytics service: calls are appended to ") + ANALYTICS_LOG);
        return std::shared_ptr<ExtensionContext>(new Analytics(id, type));
    }
    if (id == "com.qel.ane.localNotification") {
        noticeOnce(id, std::string("the phone's local notifications: the schedule is kept in ") + NOTIFICATIONS_FILE);
        auto ctx = std::shared_ptr<ExtensionContext>(new LocalNotifications(id, type));
        auto& list = state().notificationContexts;
        // Dropping the expired entries whenever a context opens keeps the list from growing with
        // every context ever made.
        std::erase_if(list, [](const auto& w) { return w.expired(); });
        list.push_back(ctx);
        return ctx;
    }
    if (id == "com.qel.ane.getui") {
        noticeOnce(id, std::string("the push service: calls are appended to ") + PUSH_LOG);
        auto push = std::shared_ptr<Push>(new Push(id, type));
        push->self = push;
        return push;
    }
    if (id == "com.qel.ane.memwarn") {
        noticeOnce(id, "the memory warning: it never fires here");
        return std::shared_ptr<ExtensionContext>(new MemoryWarning(id, type));
    }
    if (id == "com.qel.androiduuid.Extension") {
        noticeOnce(id, "the device UUID: there is none here");
        return std::shared_ptr<ExtensionContext>(new DeviceUuid(id, type));
    }
    if (id == "com.qel.ane.androidupdate") {
        noticeOnce(id, "the package download: the address is opened like a web page");
        return std::shared_ptr<ExtensionContext>(new AndroidUpdate(id, type));
    }
    return nullptr;
}

void DesktopExtensions::keepCalls(bool on) { g_keepCalls = on; }

// Disarms the pending write first: its timer still owns it and would otherwise write the emptied
// schedule later. Whether calls are kept lies outside State and survives the reset.
void DesktopExtensions::reset() {
    if (auto pending = state().pendingWrite.lock()) pending->armed = false;
    state() = State{};
}

const std::vector<DesktopExtensions::Scheduled>& DesktopExtensions::scheduled() { return state().scheduled; }

// The pointer leads into the schedule's vector, so it holds only until the next notify, cancel or
// reset.
const DesktopExtensions::Scheduled* DesktopExtensions::findScheduled(const std::string& code) {
    for (const auto& s : state().scheduled)
        if (s.code == code) return &s;
    return nullptr;
}

const std::vector<Json>& DesktopExtensions::notificationCalls() { return state().notificationCalls; }

int DesktopExtensions::badgeNumber() { return state().badge; }

// Stores the code and the record's actionData before dispatching, because listeners ask for them
// through getSelectedNotificationData and getSelectedNotificationCode. The notification stays
// scheduled.
bool DesktopExtensions::selectNotification(const std::string& code) {
    const auto* s = findScheduled(code);
    if (!s) return false;
    state().selectedCode = code;
    state().selectedData =
        s->record.is_object() && s->record.contains("actionData") ? s->record["actionData"] : json(nullptr);
    // Iterates over a copy: a listener may open another context, and create() would then change
    // the list during the loop.
    auto contexts = state().notificationContexts;
    for (auto& w : contexts)
        if (auto ctx = w.lock()) ctx->dispatchStatus("notificationSelected", "status");
    return true;
}

const std::vector<Json>& DesktopExtensions::pushCalls() { return state().pushCalls; }

// Only the first argument of "getuiInit" stays readable: ["app", "k", "m", "s"] becomes ["app",
// "***", "***", "***"]. Other functions' arguments pass unchanged.
Json DesktopExtensions::maskedPushArgs(const std::string& function, const Json& args) {
    // "getuiInit": the application id, then its key, master secret and secret.
    if (function != "getuiInit" || !args.is_array()) return args;
    Json out = args;
    for (size_t i = 1; i < out.size(); ++i) out[i] = MASK;
    return out;
}

std::string DesktopExtensions::clientIdFor(const std::string& appId) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: the same id for the same application on every run
    // Unsigned, so that bytes above 127 are not sign-extended before the XOR.
    for (unsigned char c : appId) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[40];
    // Zero-padded to 16 hex digits, so an id is always 23 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "desktop%016llx", static_cast<unsigned long long>(h));
    return buf;
}

const std::vector<std::string>& DesktopExtensions::updates() { return state().updates; }

// Drops the milliseconds, so 1999 gives the text of second 1. The result follows the machine's
// time zone.
std::string DesktopExtensions::localTimeText(int64_t epochMillis) {
    std::time_t t = static_cast<std::time_t>(epochMillis / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Gives an empty path when there is no runtime or no storage folder; the writers above take that
// as nothing to write.
std::filesystem::path DesktopExtensions::storageFile(const char* name) {
    auto* rt = Runtime::current();
    if (!rt || rt->folders().storageDir().empty()) return {};
    return rt->folders().storageDir() / name;
}

}  // namespace zentrove::platform::ane
