#pragma once
#include <optional>

#include "engine/protocol/ByteInput.h"

namespace zentrove {

// One package as read: the body is absent while it has not fully arrived.
struct PackageRecord {
    int type = 0;
    std::optional<Bytes> body;
    int length = 0;
};

class IPackage {
public:
    virtual ~IPackage() = default;
    virtual Bytes encode(int type, const Bytes* body = nullptr) = 0;
    // Reads a header (at least 4 bytes must wait) and, when all of it waits, the body.
    virtual PackageRecord decode(ByteInput& input) = 0;
};

}  // namespace zentrove
