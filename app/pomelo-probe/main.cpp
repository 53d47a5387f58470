// zentrove-pomelo-probe HOST PORT ROUTE JSON [--wait-push ROUTE] [--notify] [--timeout MS]
// Connects with the client's socket layer, shakes hands, sends one request
// (or notify) and prints the decoded reply (or the awaited push) as one JSON
// line. Exit 0 on success, 2 on a connection failure or time-out, 64 on bad usage.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "engine/protocol/Pomelo.h"
#include "engine/protocol/PomeloEvent.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

using namespace zentrove;

namespace {
int usage() {
    std::cerr << "usage: zentrove-pomelo-probe HOST PORT ROUTE JSON [--wait-push ROUTE] [--notify] [--timeout MS]\n";
    return 64;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    const std::string host = argv[1];
    int port = 0;
    try {
        // stoi throws both for text that does not start with a number and for one too large for an
        // int; either way the probe ends with the usage text and 64.
        port = std::stoi(argv[2]);
    } catch (...) {
        return usage();
    }
    const std::string route = argv[3];
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into exit 64.
    Json body = Json::parse(argv[4], nullptr, false);
    if (body.is_discarded()) {
        std::cerr << "probe: the message is not JSON: " << argv[4] << "\n";
        return 64;
    }
    std::optional<std::string> waitPush;
    bool asNotify = false;
    double timeoutMs = 20000;
    for (int i = 5; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails the bound check and falls through to the
        // usage branch.
        if (a == "--wait-push" && i + 1 < argc) {
            waitPush = argv[++i];
        } else if (a == "--notify") {
            asNotify = true;
        } else if (a == "--timeout" && i + 1 < argc) {
            timeoutMs = std::atof(argv[++i]);
        } else {
            return usage();
        }
    }

    CToolLog::o().setLoglevel(CToolLog::_WARNFLAG);
    platform::RuntimeOptions options;
    options.headless = true;
    platform::Runtime runtime(std::move(options));

    std::optional<Json> output;
    std::string failure;
    Pomelo client(false);
    auto fail = [&](const std::string& why) {
        // The first outcome wins: a later failure replaces neither an earlier one nor an output
        // already taken, though the loop is asked to quit each time.
        if (failure.empty() && !output) failure = why;
        runtime.quit(2);
    };
    auto done = [&](Json value) {
        if (output || !failure.empty()) return;
        output = std::move(value);
        runtime.quit(0);
    };
    auto onClose = platform::listener([&] { fail("connection closed by the server"); });
    auto onError = platform::listener([&](platform::Event& e) { fail("connection failed: " + e.data().dump()); });
    auto onKick = platform::listener([&] { fail("kicked by the server"); });
    auto onPush = platform::listener([&](platform::Event& e) { done(e.data()); });
    client.addEventListener(PomeloEvent::CLOSE, onClose);
    client.addEventListener(PomeloEvent::IO_ERROR, onError);
    client.addEventListener(PomeloEvent::KICKED, onKick);
    // Registered before init, so a push that follows the handshake at once already has its
    // listener.
    if (waitPush) client.on(*waitPush, onPush);

    client.init(host, port, nullptr, [&](const Json& reply) {
        // A reply that is no object gets end() here, and the test below checks is_object() first,
        // so code is read only when the key was found.
        const auto code = reply.is_object() ? reply.find("code") : reply.end();
        if (!reply.is_object() || code == reply.end() || !code->is_number() || code->get<double>() != 200)
            return fail("handshake refused: " + reply.dump());
        if (asNotify) {
            client.notify(route, body);
            // Give the notify a moment to leave before reporting it sent.
            if (!waitPush) runtime.timers().setTimeout(200, [&] { done({{"notified", route}}); });
        } else {
            // With --wait-push the reply is dropped and the run goes on until the push, a failure
            // or the time-out.
            client.request(route, body, [&](const Json& reply) {
                if (!waitPush) done(reply);
            });
        }
    });
    // Set before the loop starts, so the one limit spans connecting, the handshake and the wait
    // for the answer.
    runtime.timers().setTimeout(
        timeoutMs, [&] { fail("timed out after " + std::to_string(static_cast<int>(timeoutMs)) + " ms"); });

    int code = runtime.run();
    client.disconnect(false);
    if (output) {
        // Indent -1 keeps the JSON on one line, and invalid UTF-8 is replaced where dump would
        // otherwise throw.
        std::cout << output->dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        return 0;
    }
    std::cerr << "probe: " << (failure.empty() ? "stopped" : failure) << "\n";
    // A loop that ended with 0 but left no output still counts as a failure, so 0 becomes 2.
    return code == 0 ? 2 : code;
}
