/*
 * Sends real requests to the simulated server and checks what the caller gets back: the parsed
 * reply, errcode 202 for a failed transfer or errcode 203 for silence. Each request must be
 * answered once, and never before request() returns. The call() helper checks this for every
 * request it makes, and the error reports are checked by reading them back from the server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/GlobalErrorHandler.h"
#include "platform/net/HttpClient.h"
#include "support/DevServer.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class HttpRemoteCallTest : public test::DevServerTest {
protected:
    static void SetUpTestSuite() { startServer(); }
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set("app.version", "1.2.3");
        // The error reporter builds its address from this setting by adding "/clientError".
        if (server) s.set("server.log", server->httpBase());
        return s;
    }
    // The reporter and the remote calls are reset before the runtime goes. This also sets the
    // count of sent reports back, so the limit per run starts anew for each test.
    void TearDown() override {
        GlobalErrorHandler::reset();
        CHttpRemoteCall::reset();
        TestRuntime::TearDown();
    }

    // Hides the base's version and fixes its step at 1, so tests pass only a limit in seconds.
    bool pumpUntil(const std::function<bool()>& done, int seconds = 20) {
        return TestRuntime::pumpUntil(done, 1, seconds);
    }

    // One call; its results in the order they came.
    std::vector<json> call(const std::string& path, const json& params, const std::string& method = "POST") {
        std::vector<json> got;
        CHttpRemoteCall::request(
            server->httpBase() + path, params, [&](const json& r) { got.push_back(r); }, method);
        EXPECT_TRUE(got.empty()) << "never answered inside request";
        pumpUntil([&] { return !got.empty(); });
        // Goes on past the 15000 ms time limit after the answer. A timeout still running for the
        // finished request would add a second result to got, and the callers' size checks would
        // catch it.
        advance(20000);
        return got;
    }
};

}  // namespace

TEST_F(HttpRemoteCallTest, PostSendsAFormBodyAndGetAQuery) {
    auto post = call("/_test/echo", json{{"uid", 42}});
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0]["method"], "POST");
    EXPECT_EQ(post[0]["body"], "uid=42");
    EXPECT_EQ(post[0]["contentType"], "application/x-www-form-urlencoded");
    EXPECT_EQ(post[0]["query"], json::object());

    // The space and the "&" have to be escaped: a bare "&" would end the value after "a b". The
    // number 42 comes back as the text "42", since a query has no types.
    auto get = call("/_test/echo", json{{"uid", 42}, {"name", "a b&c"}}, "GET");
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(get[0]["method"], "GET");
    EXPECT_EQ(get[0]["body"], "");
    EXPECT_EQ(get[0]["query"], json({{"uid", "42"}, {"name", "a b&c"}}));
}

TEST_F(HttpRemoteCallTest, GateReplyIsParsedAndNonJsonIsAConnectionFailure) {
    auto gate = call("/gate/queryEntry", json{{"uid", "1"}});
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0]["host"], "127.0.0.1");
    EXPECT_EQ(gate[0]["port"], server->connectorPort);
    // A text body is never handed on to be read: the caller sees the transfer failure.
    auto text = call("/_test/text", nullptr, "GET");
    EXPECT_EQ(text, std::vector<json>{json({{"errcode", 202}})});
    // An error status carries no usable reply: it counts as a transfer failure.
    auto missing = call("/no/such/service", json{{"uid", 1}});
    EXPECT_EQ(missing, std::vector<json>{json({{"errcode", 202}})});
}

TEST_F(HttpRemoteCallTest, UnreachableHostGives202AndSilenceGives203Once) {
    std::vector<json> got;
    CHttpRemoteCall::request("http://127.0.0.1:9/gate/queryEntry", nullptr, [&](const json& r) { got.push_back(r); });
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<json>{json({{"errcode", 202}})});

    // The callback below writes to the same vector, so the 202 from the first request has to go
    // first.
    got.clear();
    CHttpRemoteCall::request(server->httpBase() + "/_test/hang", nullptr, [&](const json& r) { got.push_back(r); });
    // The limit is 15000 ms: at 14999 there is still no answer, and one more millisecond brings
    // the 203. The test moves the runtime's time on and does not wait for it.
    advance(14999);
    EXPECT_TRUE(got.empty());
    advance(1);
    EXPECT_EQ(got, std::vector<json>{json({{"errcode", 203}})});
    EXPECT_EQ(CHttpRemoteCall::client().activeCount(), 0u) << "the transfer was cancelled";
    // Twice the limit again, to show that the cancelled transfer brings no late second answer.
    advance(30000);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(HttpRemoteCallTest, ErrorReportsAtMostThreePerRunWithMd5VersionAndStack) {
    auto& reporter = GlobalErrorHandler::o();
    EXPECT_EQ(reporter.errorLogServer(), server->httpBase() + "/clientError");
    auto before = call("/_test/errors", nullptr, "GET");
    ASSERT_EQ(before.size(), 1u);
    // The server may hold reports from before, so the checks count from this index and not from 0.
    const size_t already = before[0].size();
    reporter.sendErr(std::runtime_error("first failure"));
    reporter.sendErr(std::string("TypeError: same text"));
    reporter.sendErr(std::string("TypeError: same text"));
    // Reports with the same text are not merged: the two equal ones use up the second and third
    // place, and this one is dropped.
    reporter.sendErr(std::string("fourth is not sent"));
    EXPECT_EQ(reporter.errorSendTimes(), 3);
    // The reports are sent without a callback to wait for. Reading the list before the transfers
    // are done could miss some of them.
    ASSERT_TRUE(pumpUntil([] { return CHttpRemoteCall::client().activeCount() == 0; }));
    auto after = call("/_test/errors", nullptr, "GET");
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(after[0].size(), already + 3);
    json first = after[0][already];
    // An exception's text gets "Error: " in front, and the MD5 is taken over the whole line with
    // that prefix.
    EXPECT_EQ(first["errorStack"], "Error: first failure");
    EXPECT_EQ(first["clientVersion"], "1.2.3");
    EXPECT_EQ(first["md5"], GlobalErrorHandler::md5Hex("Error: first failure"));
    EXPECT_EQ(first["md5"].get<std::string>().size(), 32u);
    // Equal text gives an equal MD5, so reports of the same error can be matched.
    EXPECT_EQ(after[0][already + 1]["md5"], after[0][already + 2]["md5"]);
    EXPECT_EQ(GlobalErrorHandler::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}
