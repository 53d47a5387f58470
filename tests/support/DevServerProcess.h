#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::test {

// The simulated game server (tools/devserver/run) as a child process of the
// scenario runner or a test: started on a free loopback base port, or one
// already running on a given base port; stopped (SIGTERM, then SIGKILL of its
// process group) when this goes. It also goes when its starter dies.
class DevServerProcess {
public:
    // Starts `run` with the extra arguments and waits for its ready line; its
    // stderr goes to logFile (empty: nowhere). Gives none and the reason when
    // it cannot start or refuses the arguments.
    static std::unique_ptr<DevServerProcess> start(const std::string& run, const std::vector<std::string>& extraArgs,
                                                   const std::string& logFile, std::string* why);
    // A server somebody else runs on that base port (not stopped by this).
    static std::unique_ptr<DevServerProcess> attach(int basePort);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    std::string host = "127.0.0.1";
    int basePort = 0;
    int httpPort = 0;
    int connectorPort = 0;
    std::string httpBase() const { return "http://" + host + ":" + std::to_string(httpPort); }

    // The client's settings that point it at this server: the server rows'
    // gate and auth addresses, the version check and web pages, the error log
    // and the resource server.
    std::vector<std::string> clientOverrides() const;

    // A blocking GET of one of its routes, the reply parsed as JSON (null when
    // it gave none); *status gets the HTTP status (0 without an answer within
    // timeoutMs of real time). Safe to call from another thread.
    Json getJson(const std::string& path, long* status = nullptr, long timeoutMs = 10000) const;

    // Stops it now (also done by the destructor); gives the exit status text.
    void stop();

private:
    DevServerProcess() = default;
    static std::unique_ptr<DevServerProcess> startOn(const std::string& run, int base,
                                                     const std::vector<std::string>& extraArgs,
                                                     const std::string& logFile, bool* exitedEarly, int* exitCode);
    pid_t _pid = -1;
};

}  // namespace zentrove::test
