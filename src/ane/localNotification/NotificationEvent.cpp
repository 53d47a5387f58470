/*
 * Copies a notification event and prints it for reading in logs or a debugger.
 */
#include "ane/localNotification/NotificationEvent.h"

namespace zentrove {

std::unique_ptr<NotificationEvent> NotificationEvent::clone() const {
    // The constructor takes only the type and the two flags, so the code and data must be copied
    // by hand, as would a field added later.
    auto e = std::make_unique<NotificationEvent>(type(), bubbles(), cancelable());
    e->notificationCode = notificationCode;
    e->actionData = actionData;
    return e;
}

std::string NotificationEvent::toString() const {
    // Action data is printed on one line, and the replace handler substitutes invalid UTF-8 where
    // dump would otherwise throw.
    std::string s = "[NotificationEvent type=\"";
    s.append(type())
        .append("\" bubbles=")
        .append(bubbles() ? "true" : "false")
        .append(" cancelable=")
        .append(cancelable() ? "true" : "false")
        .append(" eventPhase=")
        .append(std::to_string(static_cast<int>(eventPhase())))
        .append(" notificationCode=\"")
        .append(notificationCode)
        .append("\" actionData=")
        .append(actionData.dump(-1, ' ', false, Json::error_handler_t::replace))
        .append("]");
    return s;
}

}  // namespace zentrove
