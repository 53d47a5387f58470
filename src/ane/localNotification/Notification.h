#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ane/localNotification/NotificationConsts.h"
#include "platform/Json.h"

namespace zentrove {

// One local notification as the extension reads it, field by field. Texts
// that may be null are optional; the fire date is epoch milliseconds.
struct Notification {
    Json actionData = nullptr;
    std::optional<std::string> actionLabel;
    std::string alertPolicy = NotificationAlertPolicy::EACH_NOTIFICATION;
    std::optional<std::string> body;
    bool cancelOnSelect = false;
    bool hasAction = true;
    std::string iconType = NotificationIconType::ALERT;
    int32_t numberAnnotation = 0;
    bool ongoing = false;
    bool playSound = true;
    std::optional<std::string> soundName;
    bool repeatAlertUntilAcknowledged = false;
    std::optional<std::string> tickerText;
    std::optional<std::string> title;
    bool vibrate = true;
    int64_t fireDate = 0;
    uint32_t repeatInterval = 0;

    // The record handed to the extension: every field under its name, null texts as null.
    Json toJson() const;
};

}  // namespace zentrove
