#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove {

// A status report of the push service: the code is the type, the level the client id.
class GetuiEvent : public platform::Event {
public:
    static constexpr const char* OnClientIdReceived = "KOnClientIdReceived";
    GetuiEvent(std::string type, std::string clientId)
        : platform::Event(std::move(type)), clientId(std::move(clientId)) {}
    std::string clientId;
};

}  // namespace zentrove
