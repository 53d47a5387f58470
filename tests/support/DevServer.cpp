/*
 * Wraps the server process for tests and shares one instance across a suite. start() checks that
 * the server's packages are there, leaves the launching to DevServerProcess and copies the host
 * and ports it reported. startServer() keeps the server or the reason in statics, which SetUp()
 * reads before a test body runs.
 */
#include "support/DevServer.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zentrove::test {

std::unique_ptr<DevServer> DevServer::start(std::string* why, int heartbeatSeconds, const std::string& resourceDir) {
    const std::filesystem::path dir = std::filesystem::path(ZENTROVE_REPO_DIR) / "tools" / "devserver";
    if (!std::filesystem::exists(dir / "node_modules" / "pomelo")) {
        if (why) *why = "tools/devserver/node_modules missing (run scripts/setup.sh)";
        return nullptr;
    }
    std::vector<std::string> args{"--heartbeat", std::to_string(heartbeatSeconds)};
    if (!resourceDir.empty()) args.insert(args.end(), {"--resource-dir", resourceDir});
    // Its stderr stays quiet unless asked for.
    const std::string log = std::getenv("ZENTROVE_DEVSERVER_VERBOSE") ? "/dev/stderr" : "";
    auto process = DevServerProcess::start((dir / "run").string(), args, log, why);
    if (!process) return nullptr;
    return std::unique_ptr<DevServer>(new DevServer(std::move(process)));
}

// Members are initialised in the order the class declares them, with _process last, so the host
// and ports are read before the pointer is moved away.
DevServer::DevServer(std::unique_ptr<DevServerProcess> process)
    : host(process->host),
      connectorPort(process->connectorPort),
      httpPort(process->httpPort),
      _process(std::move(process)) {}

Json DevServer::getJson(const std::string& path) const { return _process->getJson(path); }

void DevServerTest::startServer(int heartbeatSeconds, const std::string& resourceDir) {
    why.clear();
    server = DevServer::start(&why, heartbeatSeconds, resourceDir).release();
}

void DevServerTest::TearDownTestSuite() {
    delete server;
    server = nullptr;
}

void DevServerTest::SetUp() {
    TestRuntime::SetUp();
    // A fatal failure in SetUp() makes googletest skip the test body, so no body runs with a null
    // server.
    if (!server) FAIL() << (why.empty() ? std::string("the simulated server did not start") : why);
}

}  // namespace zentrove::test
