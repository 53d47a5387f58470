#include "support/DevServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

namespace zentrove::test {

namespace {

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

int freeBasePort() {
    std::mt19937 rng(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid()));
    // Below the usual ephemeral range, so outgoing connections of other tests cannot take them.
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        int base = pick(rng) / 10 * 10;
        bool all = true;
        for (int i = 0; i < 6 && all; ++i) all = portFree(base + i);
        if (all) return base;
    }
    return 0;
}

}  // namespace

std::unique_ptr<DevServer> DevServer::start(std::string* why, int heartbeatSeconds,
                                            const std::string& resourceDir) {
    const std::filesystem::path dir = std::filesystem::path(ZENTROVE_REPO_DIR) / "tools" / "devserver";
    if (!std::filesystem::exists(dir / "node_modules" / "pomelo")) {
        if (why) *why = "tools/devserver/node_modules missing (run scripts/setup.sh)";
        return nullptr;
    }
    // Tests start servers in parallel: two may pick the same free ports in the
    // same instant, and the later one then exits at once. Such a server is
    // started again on other ports.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int base = freeBasePort();
        if (!base) {
            if (why) *why = "no free base port";
            return nullptr;
        }
        bool exitedEarly = false;
        if (auto server = startOn(dir, base, heartbeatSeconds, resourceDir, &exitedEarly)) return server;
        if (!exitedEarly) break;
    }
    if (why) *why = "the devserver did not report ready";
    return nullptr;
}

std::unique_ptr<DevServer> DevServer::startOn(const std::filesystem::path& dir, int base,
                                              int heartbeatSeconds, const std::string& resourceDir,
                                              bool* exitedEarly) {
    int out[2];
    if (pipe(out) != 0) return nullptr;
    const std::string run = (dir / "run").string();
    const std::string baseText = std::to_string(base);
    const std::string hbText = std::to_string(heartbeatSeconds);
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0 && !getenv("ZENTROVE_DEVSERVER_VERBOSE")) dup2(devnull, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (resourceDir.empty()) {
            execl(run.c_str(), run.c_str(), "--base-port", baseText.c_str(), "--heartbeat", hbText.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            execl(run.c_str(), run.c_str(), "--base-port", baseText.c_str(), "--heartbeat", hbText.c_str(),
                  "--resource-dir", resourceDir.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(out[1]);
    std::unique_ptr<DevServer> server(new DevServer());
    server->_pid = pid;
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char c;
        ssize_t n = ::read(out[0], &c, 1);
        if (n <= 0) {
            *exitedEarly = true;
            break;
        }
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        auto j = nlohmann::json::parse(line, nullptr, false);
        line.clear();
        if (j.is_object() && j.value("ready", false)) {
            server->connectorPort = j.value("connector", 0);
            server->httpPort = j.value("http", 0);
            server->host = j.value("host", "127.0.0.1");
            close(out[0]);
            return server;
        }
    }
    close(out[0]);
    return nullptr;  // the destructor stops what did start
}

DevServer::~DevServer() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(-_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

nlohmann::json DevServer::getJson(const std::string& path) const {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    std::string body;
    const std::string url = httpBase() + path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* user) {
            static_cast<std::string*>(user)->append(data, size * n);
            return size * n;
        });
    const CURLcode rc = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    if (rc != CURLE_OK) return nullptr;
    auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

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
    if (!server) FAIL() << (why.empty() ? std::string("the simulated server did not start") : why);
}

}  // namespace zentrove::test
