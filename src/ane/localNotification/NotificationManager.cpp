/*
 * Sends notification requests to the extension and turns its status events into events for the
 * game. Managers share one counted context, and each hears it only after its first
 * addEventListener. Action data leaves as AMF3 bytes in notifyUser and is read back in onStatus
 * when a notification is selected. Disposing a manager ends its listening and gives up its count,
 * and the last one closes the context.
 */
#include "ane/localNotification/NotificationManager.h"

#include "ane/localNotification/NotificationEvent.h"
#include "engine/utils/CToolLog.h"
#include "platform/amf/Amf3.h"
#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
struct Shared {
    std::shared_ptr<platform::ane::ExtensionContext> context;
    int references = 0;
};
Shared& shared() {
    static Shared s;
    return s;
}
// Gives null when no context is open, so callers check the type of the answer before reading it.
Json callShared(const std::string& fn, Json args = Json::array()) {
    auto& ctx = shared().context;
    return ctx ? ctx->call(fn, args) : Json(nullptr);
}
}  // namespace

NotificationManager::NotificationManager() {
    auto& s = shared();
    // A context that came back null is requested again by the next manager; the count rises in
    // either case.
    if (!s.context) {
        s.context = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID, CONTEXT_TYPE);
        if (s.context) s.context->call("createManager");
    }
    ++s.references;
    _statusListener = platform::listener([this](platform::Event& e) { onStatus(e); });
}

NotificationManager::~NotificationManager() { dispose(); }

int NotificationManager::referenceCount() { return shared().references; }
bool NotificationManager::contextOpen() { return shared().context != nullptr; }
void NotificationManager::reset() {
    if (shared().context) shared().context->dispose();
    shared() = Shared{};
}

void NotificationManager::addEventListener(const std::string& type, const platform::Listener& fn, bool useCapture,
                                           int priority, bool useWeakReference) {
    // The order matters: the caller's listener is registered and the extension is heard before the
    // check, so a selection reported during that call is not lost.
    platform::EventDispatcher::addEventListener(type, fn, useCapture, priority, useWeakReference);
    if (_disposed) return;
    subscribe();
    callShared("checkForNotificationAction");
}

void NotificationManager::subscribe() {
    if (_subscribed || !shared().context) return;
    // Keeping its own pointer lets unsubscribe remove the listener from the same context even
    // after the shared slot was reset.
    _context = shared().context;
    _context->addEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
    _subscribed = true;
}

void NotificationManager::unsubscribe() {
    if (!_subscribed) return;
    _context->removeEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
    _context.reset();
    _subscribed = false;
}

void NotificationManager::cancel(const std::string& code) {
    if (!_disposed) callShared("cancel", {code});
}

void NotificationManager::cancelAll() {
    if (!_disposed) callShared("cancelAll");
}

void NotificationManager::notifyUser(const std::string& code, Notification& notification) {
    if (_disposed) return;
    if (!notification.actionData.is_null()) {
        std::string error;
        auto bytes = platform::Amf3::write(notification.actionData, &error);
        if (bytes) {
            // Binary JSON marks the data as serialised, and onStatus decodes only answers of that
            // kind.
            notification.actionData = Json::binary(std::move(*bytes));
        } else {
            // Data that cannot be written cannot come back either: the notification goes without it.
            CToolLog::o().warn("notification " + code + ": action data not serialised: " + error);
            notification.actionData = nullptr;
        }
    }
    callShared("notify", Json::array({code, notification.toJson()}));
}

int NotificationManager::applicationBadgeNumber() const {
    if (_disposed) return 0;
    auto v = callShared("getApplicationBadgeNumber");
    // A null or other non-numeric answer counts as no badge.
    return v.is_number() ? v.get<int>() : 0;
}

void NotificationManager::setApplicationBadgeNumber(int value) {
    if (!_disposed) callShared("setApplicationBadgeNumber", {value});
}

void NotificationManager::dispose() {
    // The destructor calls this too, so the flag stops an explicitly disposed manager from being
    // counted down twice.
    if (_disposed) return;
    _disposed = true;
    unsubscribe();
    auto& s = shared();
    // With two managers the count goes from 2 to 1 and the context stays open; the second dispose
    // brings it to 0 and closes it. After reset the count can fall to -1, so it is put back to 0.
    if (--s.references <= 0) {
        s.references = 0;
        if (s.context) s.context->dispose();
        s.context.reset();
    }
}

void NotificationManager::onStatus(platform::Event& e) {
    auto* status = e.as<platform::ane::StatusEvent>();
    if (!status) return;
    if (status->code() == "notificationSelected") {
        NotificationEvent n(NotificationEvent::NOTIFICATION_ACTION, true);
        // The status only says that something was selected; data and code are fetched with
        // separate calls. If the data cannot be decoded, the event still goes out with null action
        // data.
        auto data = callShared("getSelectedNotificationData");
        if (data.is_binary()) {
            const auto& bytes = data.get_binary();
            auto read = platform::Amf3::read(bytes.data(), bytes.size());
            if (read.value) n.actionData = std::move(*read.value);
            else CToolLog::o().warn("selected notification: action data not read back: " + read.error);
        }
        auto code = callShared("getSelectedNotificationCode");
        // The code is always made text: null becomes "null" and a number 7 becomes "7".
        n.notificationCode = code.is_string() ? code.get<std::string>() : code.is_null() ? "null" : code.dump();
        dispatchEvent(n);
        return;
    }
    // Other reports pass on as a fresh status event with the same code and level.
    platform::ane::StatusEvent again(status->code(), status->level());
    dispatchEvent(again);
}

}  // namespace zentrove
