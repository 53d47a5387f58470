// Message bodies from the server: flags, ids, routes, deflated JSON or schema bodies.
#include <cstddef>
#include <cstdint>

#include "engine/protocol/Message.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/ProtocolError.h"
#include "engine/protocol/Routedic.h"

// Decodes arbitrary bytes as one message and writes the decoded body out as text. Routes and
// schema are set up once, on the first input, and a ProtocolError is the one exception accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        zentrove::Routedic::init(zentrove::Json{{"onPush", 1}, {"s.route", 2}});
        zentrove::Protobuf::init(zentrove::Json::parse(R"({"server":{"s.route":{
            "n":{"option":"optional","type":"sInt32","tag":1},
            "s":{"option":"repeated","type":"string","tag":2},
            "__tags":{"1":"n","2":"s"},"__messages":{}}}})"));
        return true;
    }();
    (void)ready;
    // Odd ids answer with the route that has a schema, even ids with one that has none: id 3 gives
    // s.route, id 4 json.route.
    zentrove::Message codec([](int id) -> std::optional<std::string> {
        if (id % 2) return std::string("s.route");
        return std::string("json.route");
    });
    try {
        zentrove::MessageRecord rec = codec.decode(zentrove::Bytes(data, data + size));
        (void)rec.body.dump(-1, ' ', false, zentrove::Json::error_handler_t::replace);
    } catch (const zentrove::ProtocolError&) {
    }
    return 0;
}
