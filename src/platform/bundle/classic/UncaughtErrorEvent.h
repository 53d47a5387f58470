#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove::platform::classic {

// An error that code of a loaded bundle (its frame actions) raised and did not
// catch, announced on the bundle's loader information.
class UncaughtErrorEvent : public Event {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    explicit UncaughtErrorEvent(std::string message)
        : Event(UNCAUGHT_ERROR, false, nullptr, true), _message(std::move(message)) {}
    const std::string& message() const { return _message; }

private:
    std::string _message;
};

}  // namespace zentrove::platform::classic
