#pragma once
#include <memory>
#include <string>

#include "ane/localNotification/Notification.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::ane {
class ExtensionContext;
}

// The local-notification extension. Every manager shares one context, opened
// by the first and closed when the last is disposed. A disposed manager
// ignores every call.
class NotificationManager : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.localNotification";
    static constexpr const char* CONTEXT_TYPE = "LocalNotificationsContext";

    NotificationManager();
    ~NotificationManager() override;

    // Registers as any dispatcher does, then hears the extension and asks it
    // to report a selection still pending.
    void addEventListener(const std::string& type, const platform::Listener& fn, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void cancel(const std::string& code);
    void cancelAll();
    // The action data, when there is some, is replaced in the caller's record by its serialised bytes.
    void notifyUser(const std::string& code, Notification& notification);
    int applicationBadgeNumber() const;
    void setApplicationBadgeNumber(int value);
    void dispose();
    bool disposed() const { return _disposed; }

    // How many managers hold the shared context; whether it is open.
    static int referenceCount();
    static bool contextOpen();
    // Drops the shared context (tests).
    static void reset();

private:
    void onStatus(platform::Event& e);
    void subscribe();
    void unsubscribe();

    bool _disposed = false;
    bool _subscribed = false;
    std::shared_ptr<platform::ane::ExtensionContext> _context;  // the shared one, while subscribed
    platform::Listener _statusListener;
};

}  // namespace zentrove
