#pragma once
#include "engine/protocol/IPackage.h"

namespace zentrove {

// Packages on the socket: one type byte, a 3-byte big-endian length, the body.
class Package : public IPackage {
public:
    static constexpr int TYPE_HANDSHAKE = 1;
    static constexpr int TYPE_HANDSHAKE_ACK = 2;
    static constexpr int TYPE_HEARTBEAT = 3;
    static constexpr int TYPE_DATA = 4;
    static constexpr int TYPE_KICK = 5;
    static constexpr size_t HEADER_BYTES = 4;
    static constexpr size_t MAX_BODY = 0xFFFFFF;

    Bytes encode(int type, const Bytes* body = nullptr) override;
    PackageRecord decode(ByteInput& input) override;
};

}  // namespace zentrove
