// Schema-coded bodies against a schema with every field kind, nesting and recursion.
#include <cstddef>
#include <cstdint>

#include "engine/protocol/Protobuf.h"
#include "engine/protocol/ProtocolError.h"

// Decodes arbitrary bytes as the body of route r and writes any result out as text. The schema is
// installed once, on the first input. Bad input may end in a ProtocolError or in no body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // Node contains itself through child, which lets the input ask for nested bodies; lost
        // names a message type that this schema does not define.
        zentrove::Protobuf::init(zentrove::Json::parse(R"({"server":{
          "r":{
            "u":{"option":"required","type":"uInt32","tag":1},
            "i":{"option":"optional","type":"int32","tag":2},
            "f":{"option":"optional","type":"float","tag":3},
            "d":{"option":"optional","type":"double","tag":4},
            "s":{"option":"optional","type":"string","tag":5},
            "ru":{"option":"repeated","type":"uInt32","tag":6},
            "rf":{"option":"repeated","type":"float","tag":7},
            "node":{"option":"optional","type":"Node","tag":8},
            "nodes":{"option":"repeated","type":"Node","tag":9},
            "big":{"option":"optional","type":"uInt64","tag":10},
            "lost":{"option":"optional","type":"Missing","tag":11},
            "__tags":{"1":"u","2":"i","3":"f","4":"d","5":"s","6":"ru","7":"rf","8":"node","9":"nodes","10":"big","11":"lost"},
            "__messages":{}},
          "message Node":{
            "v":{"option":"optional","type":"sInt32","tag":1},
            "child":{"option":"optional","type":"Node","tag":2},
            "__tags":{"1":"v","2":"child"},"__messages":{}}}})"));
        return true;
    }();
    (void)ready;
    try {
        auto body = zentrove::Protobuf::decode("r", data, size);
        // A string may hold bytes that are no UTF-8. With replace they are written as U+FFFD,
        // where a strict dump would throw an exception not caught here.
        if (body) (void)body->dump(-1, ' ', false, zentrove::Json::error_handler_t::replace);
    } catch (const zentrove::ProtocolError&) {
    }
    return 0;
}
