/*
 * Launches the simulated server as a child process, learns its ports, sends it HTTP requests and
 * ends it. start() picks a base port whose neighbours are free, then startOn() forks and reads the
 * child's stdout until a JSON line says it is ready; a child that exits early usually leads to
 * another try on other ports. _pid carries the ownership: it is positive while there is a child to
 * stop and reap, and -1 for an attached server or once the child is dealt with.
 */
#include "support/DevServerProcess.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace zentrove::test {

namespace {

constexpr int PORTS = 7;  // base .. base+6, see tools/devserver/ports.js

// Binds the loopback port and closes it again, so the port is probed but not reserved; another
// process can still take it before the server does.
bool portFree(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

// Bases run from 20000 to 32000 in steps of ten, so two different bases never share a port: base
// 20000 covers 20000 to 20006. Gives 0 when 200 picks find no free block.
int freeBasePort() {
    std::mt19937 rng(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid()));
    // Below the usual ephemeral range, so that outgoing connections (of other
    // tests too) cannot hold them.
    std::uniform_int_distribution<int> pick(2000, 3200);
    for (int attempt = 0; attempt < 200; ++attempt) {
        int base = pick(rng) * 10;
        bool all = true;
        for (int i = 0; i < PORTS && all; ++i) all = portFree(base + i);
        if (all) return base;
    }
    return 0;
}

}  // namespace

std::unique_ptr<DevServerProcess> DevServerProcess::start(const std::string& run,
                                                          const std::vector<std::string>& extraArgs,
                                                          const std::string& logFile, std::string* why) {
    if (::access(run.c_str(), X_OK) != 0) {
        if (why) *why = run + " is not there or not executable";
        return nullptr;
    }
    // Two runs (or tests in parallel) may pick the same free ports at once;
    // the later server then exits at once and is started again on others.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int base = freeBasePort();
        if (!base) {
            if (why) *why = "no free loopback base port";
            return nullptr;
        }
        bool exitedEarly = false;
        int exitCode = -1;
        if (auto server = startOn(run, base, extraArgs, logFile, &exitedEarly, &exitCode)) return server;
        // Without an early exit it was a timeout or a failed pipe or fork, which other ports would
        // not cure.
        if (!exitedEarly) break;
        // 64 to 69: its arguments or its installation are wrong; another port will not help.
        if (exitCode >= 64 && exitCode <= 69) {
            if (why) {
                *why = "the simulated server stopped at once (exit " + std::to_string(exitCode) +
                       "): bad arguments or not installed (scripts/setup.sh)";
                if (!logFile.empty() && logFile != "/dev/null") *why += "; see " + logFile;
            }
            return nullptr;
        }
    }
    if (why) *why = "the simulated server did not report ready";
    return nullptr;
}

// Nothing is contacted here; the ports follow from the base, so 20000 gives connector 20001 and
// HTTP 20005. _pid stays -1, which makes stop() leave that server alone.
std::unique_ptr<DevServerProcess> DevServerProcess::attach(int basePort) {
    std::unique_ptr<DevServerProcess> server(new DevServerProcess());
    server->basePort = basePort;
    server->connectorPort = basePort + 1;
    server->httpPort = basePort + 5;
    return server;
}

std::unique_ptr<DevServerProcess> DevServerProcess::startOn(const std::string& run, int base,
                                                            const std::vector<std::string>& extraArgs,
                                                            const std::string& logFile, bool* exitedEarly,
                                                            int* exitCode) {
    int out[2];
    if (pipe(out) != 0) return nullptr;
    std::vector<std::string> args{run, "--base-port", std::to_string(base)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The pointers refer to the strings inside args, so args must be complete before they are
    // taken. Building the array before fork() spares the child an allocation, which could hang if
    // another thread held the heap lock.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = logFile.empty() ? "/dev/null" : logFile;
    pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own lets stop() reach the server's children too, through the
        // negative pid.
        setpgid(0, 0);
        // The server must not outlive a runner that crashed or was killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (logFd >= 0) dup2(logFd, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execv(run.c_str(), argv.data());
        // Reached when execv() failed; _exit() skips the exit handlers and buffered output copied
        // from the parent. 127 lies outside 64 to 69, so start() tries again.
        _exit(127);
    }
    // The parent's copy of the write end must go, or read() would never see end of file when the
    // child exits.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return nullptr;
    }
    std::unique_ptr<DevServerProcess> server(new DevServerProcess());
    server->_pid = pid;
    server->basePort = base;
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Waking after at most 200 ms keeps the deadline check running while the child is silent.
        if (::poll(&p, 1, 200) <= 0) continue;
        char c;
        ssize_t n = ::read(out[0], &c, 1);
        if (n <= 0) {
            *exitedEarly = true;
            int status = 0;
            if (waitpid(pid, &status, 0) == pid) {
                // The child is already reaped; clearing the pid keeps stop() from signalling a
                // number the system may have reused.
                server->_pid = -1;
                *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            break;
        }
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        // Parsing without exceptions gives a discarded value for plain text, so such lines are
        // passed over until the ready object comes.
        auto j = Json::parse(line, nullptr, false);
        line.clear();
        if (j.is_object() && j.value("ready", false)) {
            server->connectorPort = j.value("connector", base + 1);
            server->httpPort = j.value("http", base + 5);
            server->host = j.value("host", "127.0.0.1");
            close(out[0]);
            return server;
        }
    }
    close(out[0]);
    return nullptr;  // the destructor stops what did start
}

DevServerProcess::~DevServerProcess() { stop(); }

void DevServerProcess::stop() {
    // This also keeps -1 away from kill(), where it would mean every process the user may signal.
    if (_pid <= 0) return;
    const pid_t pid = std::exchange(_pid, -1);
    ::kill(pid, SIGTERM);
    // 50 checks 100 ms apart give the server about five seconds to end by itself before its whole
    // group is killed.
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::vector<std::string> DevServerProcess::clientOverrides() const {
    const std::string port = std::to_string(httpPort);
    // Gate and auth both get the HTTP port, not connectorPort, and the resource address alone ends
    // in a slash.
    return {
        "server.gateHost=" + host,
        "server.gatePort=" + port,
        "server.authHost=" + host,
        "server.authPort=" + port,
        "server.web=" + httpBase(),
        "server.log=" + httpBase(),
        "server.resource=" + httpBase() + "/",
    };
}

namespace {
// Once, before any thread asks: curl's global set-up is not thread-safe.
struct CurlReady {
    CurlReady() { curl_global_init(CURL_GLOBAL_DEFAULT); }
} curlReady;
}  // namespace

Json DevServerProcess::getJson(const std::string& path, long* status, long timeoutMs) const {
    if (status) *status = 0;
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    std::string body;
    const std::string url = httpBase() + path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    // curl takes a timeout of 0 as no limit, so the least value passed is 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // The unary plus turns the lambda into a plain function pointer, as a variadic call needs.
    // Returning less than size * n would make curl abort the transfer.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* user) {
            static_cast<std::string*>(user)->append(data, size * n);
            return size * n;
        });
    const CURLcode rc = curl_easy_perform(easy);
    // An HTTP error such as 404 still ends in CURLE_OK, so its status is reported and its body
    // parsed like any other.
    if (rc == CURLE_OK && status) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, status);
    curl_easy_cleanup(easy);
    if (rc != CURLE_OK) return nullptr;
    auto j = Json::parse(body, nullptr, false);
    return j.is_discarded() ? Json(nullptr) : j;
}

}  // namespace zentrove::test
