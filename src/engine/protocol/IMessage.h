#pragma once
#include <optional>
#include <string>

#include "engine/protocol/ByteInput.h"
#include "platform/Json.h"

namespace zentrove {

struct MessageRecord {
    int id = 0;
    int type = 0;
    std::optional<std::string> route;
    Json body;
};

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual Bytes encode(unsigned id, const std::string& route, const Json& msg) = 0;
    // Throws ProtocolError when the message cannot be decoded.
    virtual MessageRecord decode(const Bytes& buffer) = 0;
};

}  // namespace zentrove
