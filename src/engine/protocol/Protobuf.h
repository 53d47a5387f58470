#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/protocol/ByteInput.h"
#include "platform/Json.h"

namespace zentrove {

// Compact bodies for routes the handshake gave a schema: fields keyed by tag,
// varints, zigzag for signed integers, little-endian floats, nested messages
// with a length prefix. Class-wide: the schemas of the last handshake.
class Protobuf {
public:
    // The values the server's decoder reads back unchanged; the encoder refuses others.
    static constexpr int64_t UINT32_MAX_VALUE = 2147483647;
    static constexpr int64_t SINT32_MIN_VALUE = -1073741824;
    static constexpr int64_t SINT32_MAX_VALUE = 1073741823;

    // Wire type of a field's key by type name; message types are 2.
    static int wireType(const std::string& type);

    // Installs protos.client and protos.server; missing sets are empty.
    static void init(const Json& protos);
    // The coded body, or nothing when the client schemas lack the route.
    // Throws EncodeError for a number its field cannot hold (out of range, not finite).
    static std::optional<Bytes> encode(const std::string& route, const Json& msg);
    // The decoded body, or nothing when the server schemas lack the route.
    // Throws ProtocolError for an unknown tag, a truncated value or a schema error.
    static std::optional<Json> decode(const std::string& route, const uint8_t* data, size_t size);

    static bool hasClient(const std::string& route);
    static bool hasServer(const std::string& route);

    // Building blocks, shared with the tests.
    static void writeVarint(Bytes& out, uint64_t value);
    static uint64_t zigzag(int64_t n) {
        return n >= 0 ? static_cast<uint64_t>(n) * 2 : static_cast<uint64_t>(-(n + 1)) * 2 + 1;
    }
    static int64_t unzigzag(uint64_t v) {
        return (v & 1) ? -static_cast<int64_t>((v - 1) / 2) - 1 : static_cast<int64_t>(v / 2);
    }
};

}  // namespace zentrove
