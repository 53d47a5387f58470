#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::platform {

// AMF 3, the runtime's binary object serialisation, for plain data held as JSON:
// objects, arrays, texts, integers, doubles, booleans and null.
//
// Reading maps: undefined and null to null; integer to an integer; double and
// date (milliseconds since the epoch) to a number; string, XML and XML document
// to a text; an array to a JSON array, or to an object when it has named entries
// (its dense entries then under "0", "1", ...); an object (sealed and dynamic
// members) to an object, its class name dropped; a byte array to binary; vectors
// to arrays; a dictionary to an object keyed by the keys' text. References to
// strings, objects and traits are resolved by copy. A reference to an object
// still being read (a cycle), externalizable objects, bad references and
// lengths beyond the input are errors.
class Amf3 {
public:
    using Bytes = std::vector<uint8_t>;

    struct ReadResult {
        std::optional<Json> value;  // nothing on error
        std::string error;
        bool overLimit = false;  // refused for its size (the limits below), not for bad bytes
        size_t consumed = 0;     // bytes of the value; whatever follows is not read
    };

    // Reads one value from the start of the bytes.
    static ReadResult read(const uint8_t* data, size_t size);
    static ReadResult read(const Bytes& bytes) { return read(bytes.data(), bytes.size()); }

    // Writes one value: whole numbers from -2^28 to 2^28-1 as integers, other
    // numbers as doubles, objects as anonymous dynamic objects (a member named ""
    // as their one sealed member), binary as a byte array.
    // Fails (nothing, the reason in *error) for a text, array or binary longer
    // than the format's lengths can say (2^28 - 1).
    static std::optional<Bytes> write(const Json& value, std::string* error = nullptr);

    // Limits that keep hostile input from exhausting memory or the stack.
    static constexpr size_t MAX_DEPTH = 256;
    static constexpr size_t MAX_NODES = 1u << 20;
    static constexpr size_t MAX_COPIES = 8u << 20;
    // Bytes of text and binary made while reading, copies for references and
    // for the reference table included.
    static constexpr size_t MAX_TEXT_BYTES = 64u << 20;
};

}  // namespace zentrove::platform
