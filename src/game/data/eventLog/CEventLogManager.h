#pragma once
#include <functional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Sends a start-up analytics event at most once per installation.
class CEventLogManager {
public:
    // Where events go: name and attributes (null for none). By default one log
    // line and the analytics facade (EventWithAttributes with attributes, else Event).
    using Analytics = std::function<void(const std::string& name, const Json& attr)>;

    // Nothing is sent when the event log already holds the name; otherwise the
    // name is marked (stored, announced) and then the event is sent.
    static void addOnceUmengEvent(const std::string& name, const Json& attr = nullptr);

    // Replaces where events go; an empty function restores the default.
    static void setAnalytics(Analytics analytics);
};

}  // namespace zentrove
