#pragma once
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Json.h"

namespace zentrove {

// The player selected a notification: its code and its action data read back.
class NotificationEvent : public platform::Event {
public:
    static constexpr const char* NOTIFICATION_ACTION = "notificationAction";

    explicit NotificationEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, nullptr, cancelable) {}

    std::string notificationCode;
    Json actionData = nullptr;

    std::unique_ptr<NotificationEvent> clone() const;
    std::string toString() const;
};

}  // namespace zentrove
