#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "support/DevServer.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

platform::HttpRequest get(std::string url) {
    platform::HttpRequest r;
    r.url = std::move(url);
    return r;
}

class HttpClientTest : public test::DevServerTest {
protected:
    static void SetUpTestSuite() { startServer(); }
};

}  // namespace

TEST_F(HttpClientTest, BinaryReplyArrivesByteForByte) {
    platform::HttpClient http;
    std::optional<platform::HttpResult> got;
    http.send(get(server->httpBase() + "/asset/media/sample.bin"), [&](const platform::HttpResult& r) { got = r; });
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    std::ifstream f(std::filesystem::path(ZENTROVE_REPO_DIR) / "tools/devserver/static/asset/media/sample.bin",
                    std::ios::binary);
    std::vector<uint8_t> expected((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, expected);
}

TEST_F(HttpClientTest, MissingFileGivesTheStatusAndCancelGivesNoCallback) {
    platform::HttpClient http;
    std::optional<platform::HttpResult> missing;
    int cancelledCalls = 0;
    http.send(get(server->httpBase() + "/asset/none.bin"), [&](const platform::HttpResult& r) { missing = r; });
    auto id =
        http.send(get(server->httpBase() + "/_test/hang"), [&](const platform::HttpResult&) { ++cancelledCalls; });
    http.cancel(id);
    ASSERT_TRUE(pumpUntil([&] { return missing.has_value(); }));
    EXPECT_TRUE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    advance(100);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(HttpClientTest, MalformedPathIsNotFoundAndTheServerGoesOn) {
    platform::HttpClient http;
    std::vector<long> statuses;
    for (const char* path : {"/asset/%E0%A4%A", "/asset/media/sample.bin"}) {
        std::optional<platform::HttpResult> got;
        http.send(get(server->httpBase() + path), [&](const platform::HttpResult& r) { got = r; });
        ASSERT_TRUE(pumpUntil([&] { return got.has_value(); })) << path;
        statuses.push_back(got->ok ? got->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<long>{404, 200}));
}

TEST(HttpClientFormTest, FormVariablesAreUrlEncoded) {
    EXPECT_EQ(platform::HttpClient::encodeForm({{"uid", "42"}, {"n", "a b&c=d"}}), "uid=42&n=a%20b%26c%3Dd");
    EXPECT_EQ(platform::HttpClient::encodeForm({}), "");
}

namespace {

// A listener the test answers by hand, byte by byte, on the test's own thread.
class HandServer {
public:
    HandServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 4);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    ~HandServer() {
        if (_peer >= 0) ::close(_peer);
        ::close(_listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/file"; }
    // Takes the pending connection, if any.
    bool accepted() {
        if (_peer >= 0) return true;
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        _peer = ::accept(_listen, nullptr, nullptr);
        return _peer >= 0;
    }
    void send(const std::string& bytes) { ::send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int _listen = -1;
    int _peer = -1;
    int _port = 0;
};

}  // namespace

TEST_F(HttpClientTest, ASilentPeerTimesOutAfterItsSilenceAndEveryByteStartsItAgain) {
    platform::HttpClient http;
    std::optional<platform::HttpResult> silent, slow;
    platform::HttpRequest quiet = get(server->httpBase() + "/_test/hang");
    quiet.silenceMs = 1000;
    http.send(quiet, [&](const platform::HttpResult& r) { silent = r; });
    HandServer hand;
    platform::HttpRequest trickle = get(hand.url());
    trickle.silenceMs = 1000;
    http.send(trickle, [&](const platform::HttpResult& r) { slow = r; });
    ASSERT_TRUE(pumpUntil([&] { return hand.accepted(); }, 1));
    advance(900);
    // On loopback the bytes are there at once: the next turn of the loop reads them.
    hand.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab");
    advance(200);
    ASSERT_TRUE(silent.has_value());
    EXPECT_TRUE(silent->timedOut);
    EXPECT_FALSE(silent->ok);
    EXPECT_FALSE(slow.has_value()) << "bytes came 200 ms ago";
    advance(700);
    EXPECT_FALSE(slow.has_value());
    hand.send("cd");
    ASSERT_TRUE(pumpUntil([&] { return slow.has_value(); }, 1, 5));
    EXPECT_TRUE(slow->ok);
    EXPECT_EQ(slow->text(), "abcd");
    EXPECT_EQ(http.activeCount(), 0u);
}
