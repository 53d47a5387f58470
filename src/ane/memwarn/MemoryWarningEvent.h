#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove {

// A memory report of the extension; its type is the status code.
class MemoryWarningEvent : public platform::Event {
public:
    static constexpr const char* KDidReceiveMemoryWarningNotification = "KDidReceiveMemoryWarningNotification";
    explicit MemoryWarningEvent(std::string type) : platform::Event(std::move(type)) {}
};

}  // namespace zentrove
