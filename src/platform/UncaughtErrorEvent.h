#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove::platform {

// An error that code did not catch: announced by the runtime for code run from
// its loop, and by a loaded bundle's loader information for its frame actions.
// Preventing the default tells the announcer the error was taken care of.
class UncaughtErrorEvent : public Event {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    explicit UncaughtErrorEvent(std::string message)
        : Event(UNCAUGHT_ERROR, false, nullptr, true), _message(std::move(message)) {}
    const std::string& message() const { return _message; }

private:
    std::string _message;
};

}  // namespace zentrove::platform
