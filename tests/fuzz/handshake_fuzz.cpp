// The Pomelo handshake reply as the client reads it off the socket: the bytes
// up to the first 0 are the reply's body (JSON with the route dictionary and
// the schemas), the bytes after it the body of one data package read with
// what the reply set up. Every route of the dictionary is then requested, so
// the schemas also encode. Nothing may crash; a request the schemas cannot
// encode is simply not sent.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/protocol/FakeServerSocket.h"
#include "engine/protocol/Package.h"
#include "engine/protocol/Pomelo.h"
#include "engine/utils/CToolLog.h"
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

using namespace zentrove;

namespace {

struct World {
    std::unique_ptr<platform::Runtime> runtime;
    World() {
        platform::setNoticeSink([](const std::string&) {});
        CToolLog::o().setSink([](const std::string&) {});
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        runtime = std::make_unique<platform::Runtime>(std::move(options));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    // A package body has 24 bits of length.
    if (size > (1u << 20)) return 0;
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    const Bytes reply(data, split);
    const bool hasData = split != end;
    const Bytes message = hasData ? Bytes(split + 1, end) : Bytes();

    test::FakeServer server;
    Pomelo pomelo(false, server.factory());
    Json seen;
    pomelo.init("fuzz.invalid", 3014, Json::object(), [&](const Json& r) { seen = r; });
    server.accept();
    server.send(test::FakeServer::package(Package::TYPE_HANDSHAKE, reply));
    if (hasData) server.send(test::FakeServer::package(Package::TYPE_DATA, message));

    // What the dictionary names is asked for once each.
    if (seen.is_object()) {
        auto sys = seen.find("sys");
        if (sys != seen.end() && sys->is_object()) {
            auto dict = sys->find("dict");
            if (dict != sys->end() && dict->is_object()) {
                int asked = 0;
                for (const auto& [route, code] : dict->items()) {
                    if (++asked > 16) break;
                    (void)code;
                    pomelo.request(route, Json{{"n", -3}, {"s", "x"}, {"u", 7}, {"f", 0.5}}, [](const Json&) {});
                }
            }
        }
    }
    pomelo.disconnect(false);
    return 0;
}
