/*
 * Turns a notification record into the JSON object that is sent to the extension.
 */
#include "ane/localNotification/Notification.h"

namespace zentrove {

namespace {
// An unset text becomes null, while a set but empty one stays "".
Json text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }
}  // namespace

Json Notification::toJson() const {
    // The braces make an object only because each entry is a pair that starts with a string; one
    // entry of another shape would turn the whole value into an array.
    return {{"actionData", actionData},
            {"actionLabel", text(actionLabel)},
            {"alertPolicy", alertPolicy},
            {"body", text(body)},
            {"cancelOnSelect", cancelOnSelect},
            {"hasAction", hasAction},
            {"iconType", iconType},
            {"numberAnnotation", numberAnnotation},
            {"ongoing", ongoing},
            {"playSound", playSound},
            {"soundName", text(soundName)},
            {"repeatAlertUntilAcknowledged", repeatAlertUntilAcknowledged},
            {"tickerText", text(tickerText)},
            {"title", text(title)},
            {"vibrate", vibrate},
            {"fireDate", fireDate},
            {"repeatInterval", repeatInterval}};
}

}  // namespace zentrove
