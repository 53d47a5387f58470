#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zentrove::test {

// A tiny HTTP server on a loopback port for tests of the client's HTTP calls:
// each request is recorded and answered with the next scripted reply (status
// and body), or held open without an answer when the script says so or is
// empty. It runs on a thread of its own, so the client's loop can be turned
// against it with real time (TestRuntime::pumpUntil).
class ScriptedHttp {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };

    ScriptedHttp();
    ~ScriptedHttp();

    int port() const { return _port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Queues a reply; hold = true queues a request that is never answered.
    void reply(int status, std::string body, std::string contentType = "application/json");
    void hold();

    std::vector<Request> requests() const;
    size_t requestCount() const;
    // The form fields of a body ("a=1&b=x%20y"), decoded.
    static std::vector<std::pair<std::string, std::string>> form(const std::string& body);

private:
    struct Reply {
        bool hold = false;
        int status = 200;
        std::string body;
        std::string contentType;
    };
    struct Impl;
    void serve();

    std::unique_ptr<Impl> _impl;
    int _port = 0;
    mutable std::mutex _mutex;
    std::deque<Reply> _replies;
    std::vector<Request> _requests;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace zentrove::test
