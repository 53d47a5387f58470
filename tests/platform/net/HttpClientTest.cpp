#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/net/HttpClient.h"
#include "support/DevServer.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

class HttpClientTest : public test::DevServerTest {
protected:
    static void SetUpTestSuite() { startServer(); }
};

}  // namespace

TEST_F(HttpClientTest, BinaryReplyArrivesByteForByte) {
    platform::HttpClient http;
    std::optional<platform::HttpResult> got;
    http.send({"GET", server->httpBase() + "/asset/media/sample.bin", {}, 0},
              [&](const platform::HttpResult& r) { got = r; });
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
    http.send({"GET", server->httpBase() + "/asset/none.bin", {}, 0},
              [&](const platform::HttpResult& r) { missing = r; });
    auto id = http.send({"GET", server->httpBase() + "/_test/hang", {}, 0},
                        [&](const platform::HttpResult&) { ++cancelledCalls; });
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
        http.send({"GET", server->httpBase() + path, {}, 0}, [&](const platform::HttpResult& r) { got = r; });
        ASSERT_TRUE(pumpUntil([&] { return got.has_value(); })) << path;
        statuses.push_back(got->ok ? got->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<long>{404, 200}));
}

TEST(HttpClientFormTest, FormVariablesAreUrlEncoded) {
    EXPECT_EQ(platform::HttpClient::encodeForm({{"uid", "42"}, {"n", "a b&c=d"}}), "uid=42&n=a%20b%26c%3Dd");
    EXPECT_EQ(platform::HttpClient::encodeForm({}), "");
}
