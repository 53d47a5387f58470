/*
 * Drives the HTTP client against three kinds of server: the shared development server for ordinary
 * replies, a hand-fed socket for exact timing, and a scripted one for oversized bodies. Requests
 * complete through callbacks while the runtime's loop is pumped, so a test sends, pumps until its
 * result is there and then checks it. The later tests cover the body cap, refused addresses and
 * bodies that go straight to a part file, which reaches its final name only on commit.
 */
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

#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "support/DevServer.h"
#include "support/ScriptedWeb.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

platform::HttpRequest get(std::string url) {
    platform::HttpRequest r;
    r.url = std::move(url);
    return r;
}

// The server is started once for the whole suite, so the tests share it and its state.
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
    // The expected bytes come from the file in the repository that the server hands out, read in
    // binary so that nothing is translated.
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
    // Cancelled before the loop has run. The address does not answer, so a request left alive
    // would still show in activeCount() at the end.
    http.cancel(id);
    ASSERT_TRUE(pumpUntil([&] { return missing.has_value(); }));
    // ok means that a reply arrived, whatever its status: a 404 is still ok.
    EXPECT_TRUE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    // Gives a late callback of the cancelled request the time to show itself.
    advance(100);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(HttpClientTest, MalformedPathIsNotFoundAndTheServerGoesOn) {
    platform::HttpClient http;
    std::vector<long> statuses;
    // The first path ends in a cut-off percent escape, "%A" with a single hex digit. The second
    // request shows that the server still answers after it.
    for (const char* path : {"/asset/%E0%A4%A", "/asset/media/sample.bin"}) {
        std::optional<platform::HttpResult> got;
        http.send(get(server->httpBase() + path), [&](const platform::HttpResult& r) { got = r; });
        ASSERT_TRUE(pumpUntil([&] { return got.has_value(); })) << path;
        // A transport failure becomes -1, so it cannot pass for a status.
        statuses.push_back(got->ok ? got->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<long>{404, 200}));
}

TEST(HttpClientFormTest, FormVariablesAreUrlEncoded) {
    // A space becomes %20, not a plus sign. The & and = inside the value are escaped, or "a b&c=d"
    // would read as two variables.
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
        // The socket was bound to port 0, which lets the system choose a free one; the real number
        // has to be asked for before url() can be built.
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
        // A timeout of 0 makes this a mere look. Waiting here would block the thread that also
        // runs the client, and the connection would never come.
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        _peer = ::accept(_listen, nullptr, nullptr);
        return _peer >= 0;
    }
    // Needs accepted() to have returned true. MSG_NOSIGNAL turns a connection closed by the client
    // into a failed send instead of a signal that ends the test process.
    void send(const std::string& bytes) { ::send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int _listen = -1;
    int _peer = -1;
    int _port = 0;
};

}  // namespace

// Both requests allow 1000 ms of silence. At 900 ms one gets bytes; at 1100 ms the other has timed
// out, while this one has been quiet for only 200. At 1800 ms it has been quiet for 900 and still
// lives, although its total time is far past the limit.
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
    // The header declared 4 bytes and "ab" brought 2, so these two complete the body.
    hand.send("cd");
    ASSERT_TRUE(pumpUntil([&] { return slow.has_value(); }, 1, 5));
    EXPECT_TRUE(slow->ok);
    EXPECT_EQ(slow->text(), "abcd");
    EXPECT_EQ(http.activeCount(), 0u);
}

namespace {

// Hostile replies from a loopback server of the test's own, under a small cap.
class HttpLimitTest : public test::TestRuntime {
protected:
    static constexpr uint64_t CAP = 65536;
    // Sets the default cap to 65536 bytes for every client in these tests, small enough to pass
    // quickly.
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set(platform::HttpClient::MAX_BODY_SETTING, CAP);
        return s;
    }
    // Pumps until the reply is in. If none comes, the failure is recorded and the result is empty,
    // so callers check it before use.
    std::optional<platform::HttpResult> fetch(platform::HttpClient& http, const platform::HttpRequest& request) {
        std::optional<platform::HttpResult> got;
        http.send(request, [&](const platform::HttpResult& r) { got = r; });
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); })) << request.url;
        return got;
    }
    size_t filesIn(const std::filesystem::path& dir) {
        // The folder may not exist yet, and a directory iterator would throw on it.
        if (!std::filesystem::exists(dir)) return 0;
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }
    test::ScriptedWeb web;
};

}  // namespace

// A body may be exactly as large as its cap but not one byte larger, whether its length is
// declared, undeclared or without end. A request's own cap replaces the setting in both
// directions.
TEST_F(HttpLimitTest, ABodyPastItsCapFailsAsSoonAsItPassesItAndLeavesNoFile) {
    using Reply = test::ScriptedWeb::Reply;
    struct Case {
        const char* name;
        Reply reply;
        std::optional<uint64_t> cap;  // none: the setting
        bool toFile;
        bool ok;
    };
    // Total size is the text plus the fill. CAP - 3 with "abc" gives 65536 and passes; 103 bytes
    // fail under an own cap of 50; 100003 pass under an own cap of 200000, though the setting
    // alone would refuse them.
    const Case cases[] = {
        {"declared past the setting", Reply{200, "abc", "application/octet-stream", 200000}, {}, false, false},
        {"undeclared past the setting",
         Reply{200, "abc", "application/octet-stream", 200000, false, false},
         {},
         false,
         false},
        {"endless", Reply{200, "abc", "application/octet-stream", 0, true}, {}, false, false},
        {"endless into a file", Reply{200, "abc", "application/octet-stream", 0, true}, {}, true, false},
        {"past its own cap", Reply{200, "abc", "application/octet-stream", 100, false, false}, 50, true, false},
        {"exactly the setting", Reply{200, "abc", "application/octet-stream", CAP - 3}, {}, true, true},
        {"its own cap above the setting", Reply{200, "abc", "application/octet-stream", 100000, false, false}, 200000,
         false, true},
    };
    const std::filesystem::path dir = storageDir() / "parts";
    platform::HttpClient http;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path for each case keeps the sent bytes of one apart from those of the others.
        const std::string path = "/c" + std::to_string(n++);
        web.on(path, c.reply);
        platform::HttpRequest request = get(web.base() + path);
        request.maxBodyBytes = c.cap;
        if (c.toFile) request.bodyFile = platform::WholeFile::PartFile::create(dir / "body.bin");
        const auto r = fetch(http, request);
        // The part is shared between request and result. Letting go of this share leaves the
        // result as the test's only holder, so a failed transfer's file can be gone when the
        // folder is counted.
        request.bodyFile.reset();
        ASSERT_TRUE(r.has_value());
        const uint64_t size = c.reply.body.size() + c.reply.fill;
        if (c.ok) {
            EXPECT_TRUE(r->ok) << r->error;
            EXPECT_EQ(r->bodySize, size);
            EXPECT_EQ(c.toFile ? r->bodyFile->size() : r->body.size(), size);
            continue;
        }
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(r->tooLarge);
        // The message names the limit in force: 50 for the case with its own cap, 65536 for the
        // other failures.
        EXPECT_NE(r->error.find("reply larger than its limit of " + std::to_string(c.cap.value_or(CAP)) + " bytes"),
                  std::string::npos)
            << r->error;
        EXPECT_TRUE(r->body.empty());
        EXPECT_EQ(r->bodyFile, nullptr);
        EXPECT_EQ(filesIn(dir), 0u) << "the part file of a failed transfer goes";
        // Stopped at the cap: only what the sockets held past it was sent, never the whole stream.
        if (c.reply.endless) {
            // n has already been raised for this case, so it equals the requests made so far, one
            // connection each.
            EXPECT_TRUE(pumpUntil([&] { return web.connections() == n; }));
            // A quarter of the stream leaves room for what the socket buffers took in before the
            // client stopped reading.
            EXPECT_LT(web.sentFor(path), test::ScriptedWeb::ENDLESS_LIMIT / 4);
        }
    }
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(HttpLimitTest, OnlyHttpAndHttpsAreFetchedAnyOtherAddressFailsUnsentOnTheNextTurn) {
    const std::filesystem::path file = storageDir() / "local.txt";
    std::ofstream(file) << "a local file";
    // The bare host lets other schemes point at the scripted server, so a request sent there by
    // mistake could show up in its connection count.
    const std::string host = web.base().substr(std::string("http://").size());
    struct Case {
        std::string url;
        std::string named;
    };
    // "FILE:" is refused like "file:" and named in lower case. The last address has no scheme and
    // is refused as well, not taken for http.
    const std::vector<Case> cases = {
        {"file://" + file.string(), "not \"file:\""}, {"file:///dev/zero?", "not \"file:\""},
        {"FILE://" + file.string(), "not \"file:\""}, {"ftp://" + host + "/x", "not \"ftp:\""},
        {"dict://" + host + "/d:x", "not \"dict:\""}, {host + "/x", "not an address without either"},
    };
    platform::HttpClient http;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<platform::HttpResult> got;
        http.send(get(c.url), [&](const platform::HttpResult& r) { got = r; });
        EXPECT_FALSE(got.has_value()) << "completed inside the call";
        // Exactly one turn, not a pump until done: the refusal must come neither inside send() nor
        // later than this.
        rt().turn();
        ASSERT_TRUE(got.has_value()) << "not failed on the next turn";
        EXPECT_FALSE(got->ok);
        EXPECT_TRUE(got->refused);
        EXPECT_TRUE(got->body.empty());
        EXPECT_EQ(got->error, "only http and https addresses are fetched, " + c.named);
    }
    EXPECT_EQ(web.connections(), 0) << "a refused address is never sent";
    web.on("/ok", {200, "fine"});
    // Schemes are compared without regard to case, so the capital form of an allowed one is
    // fetched.
    const auto upper = fetch(http, get("HTTP://" + host + "/ok"));
    ASSERT_TRUE(upper.has_value());
    EXPECT_TRUE(upper->ok);
    EXPECT_EQ(upper->text(), "fine");
}

// The body is 4 + 60000 bytes, which stays under the cap of 65536, so the limit plays no part
// here.
TEST_F(HttpLimitTest, ABodyFileTakesTheBodyAsItComesAndOnlyCommitPutsItInPlace) {
    web.on("/big", {200, "head", "application/octet-stream", 60000});
    const std::filesystem::path target = storageDir() / "in" / "big.bin";
    platform::HttpRequest request = get(web.base() + "/big");
    request.bodyFile = platform::WholeFile::PartFile::create(target);
    ASSERT_NE(request.bodyFile, nullptr);
    platform::HttpClient http;
    const auto r = fetch(http, request);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->ok) << r->error;
    EXPECT_TRUE(r->body.empty()) << "held in memory";
    // The result hands back the very part the request brought, and the caller decides whether to
    // commit it.
    ASSERT_EQ(r->bodyFile, request.bodyFile);
    const std::string expected = "head" + std::string(60000, 'z');
    EXPECT_EQ(r->bodySize, expected.size());
    EXPECT_EQ(r->bodyMd5, platform::Md5::hex(expected));
    // Even a complete transfer leaves the target absent until commit(), so a reader of that path
    // cannot meet a half-written file.
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(r->bodyFile->commit(), std::nullopt);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), expected);
}

TEST_F(HttpLimitTest, ABodyFileTheCallerHashesItselfComesWithoutAnMd5AndWhole) {
    web.on("/big", {200, "head", "application/octet-stream", 60000});
    platform::HttpRequest request = get(web.base() + "/big");
    request.bodyFile = platform::WholeFile::PartFile::create(storageDir() / "in" / "unhashed.bin");
    // Turns off the hash alone: bodyMd5 stays empty, while the size is still counted, 4 + 60000 =
    // 60004.
    request.hashBody = false;
    platform::HttpClient http;
    const auto r = fetch(http, request);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->bodyMd5, "");
    EXPECT_EQ(r->bodySize, 60004u);
    // Nothing is committed here, so the bytes are read under the temporary name while the result
    // still holds the part.
    std::ifstream in(r->bodyFile->temporaryPath(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "head" + std::string(60000, 'z'));
}
