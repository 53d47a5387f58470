#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"
#include "support/DevServerProcess.h"
#include "support/TestRuntime.h"

namespace zentrove::test {

// The simulated game server (tools/devserver/run) on a free loopback base
// port, started for a test and stopped with SIGTERM when this goes.
class DevServer {
public:
    // Starts it and waits for its ready line; gives none (and the reason) when
    // it cannot run here (no node_modules) or does not come up. resourceDir is
    // the folder its resource server serves (empty: its own static/asset).
    static std::unique_ptr<DevServer> start(std::string* why, int heartbeatSeconds = 10,
                                            const std::string& resourceDir = "");
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::string host = "127.0.0.1";
    int connectorPort = 0;
    int httpPort = 0;
    std::string httpBase() const { return "http://" + host + ":" + std::to_string(httpPort); }
    // A blocking GET of one of its test helpers (outside the client's loop),
    // the reply parsed as JSON; null when it did not answer with JSON.
    Json getJson(const std::string& path) const;

private:
    explicit DevServer(std::unique_ptr<DevServerProcess> process);
    std::unique_ptr<DevServerProcess> _process;
};

// A test suite that shares one simulated server: call startServer() from the
// suite's SetUpTestSuite. A server that cannot start fails every test; the
// test command installs it (scripts/setup.sh), so it is never skipped.
class DevServerTest : public TestRuntime {
protected:
    static void startServer(int heartbeatSeconds = 10, const std::string& resourceDir = "");
    static void TearDownTestSuite();
    void SetUp() override;

    static inline DevServer* server = nullptr;
    static inline std::string why;
};

}  // namespace zentrove::test
