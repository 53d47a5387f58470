#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove {

// An event of the socket client: a push (named by its route) with its body,
// or one of the connection events.
class PomeloEvent : public platform::Event {
public:
    static constexpr const char* HANDSHAKE = "handshake";
    static constexpr const char* KICKED = "kicked";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    explicit PomeloEvent(std::string type, Json message = nullptr)
        : platform::Event(std::move(type), false, std::move(message)) {}
    const Json& message() const { return data(); }
    PomeloEvent clone() const { return PomeloEvent(type(), message()); }
};

}  // namespace zentrove
