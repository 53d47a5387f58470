/*
 * Walks the login steps against the shared server: an account is exchanged for a token over HTTP,
 * the token opens a session on the socket, and the session then answers for that account's player.
 * The token and uid of the exchange are carried into the later calls, so the steps cannot be
 * reordered. Each test uses an account name of its own, which keeps a role completed in one from
 * showing up in the other.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/CRemoteCall.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The start chain's server side as the client's own call layers see it: the
// token exchange over HTTP, then the connector entry with that token over
// the socket, and the refusal of a token the server does not know.
class StartChainServer : public test::GameTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }

    // Turns the callback style request into a blocking one. The optional tells "no reply yet" from
    // a reply that is null, and when the wait runs out the failure is recorded and null is
    // returned.
    json post(const std::string& path, const json& form) {
        std::optional<json> reply;
        CHttpRemoteCall::request(server().httpBase() + path, form, [&](const json& r) { reply = r; });
        EXPECT_TRUE(waitFor([&] { return reply.has_value(); })) << path;
        return reply.value_or(nullptr);
    }
    // Only channelUserID varies, so it alone decides which account the token belongs to.
    json exchange(const std::string& account) {
        return post("/auth/getTokenByLengJing", {{"channelID", "guanfang"},
                                                 {"channelUserID", account},
                                                 {"token", "sdk"},
                                                 {"userID", "u"},
                                                 {"username", "n"},
                                                 {"productCode", "p"},
                                                 {"version", "2.2.0"}});
    }
};

TEST_F(StartChainServer, ATokenOfTheExchangeEntersAsItsAccountAndAnUnknownOneIsRefused) {
    const json token = exchange("gtest-account-1");
    // The check stops the test before token["token"] is read from a reply that may be an error.
    ASSERT_TRUE(token.contains("token")) << token.dump();
    ASSERT_TRUE(connect());
    // The refusal comes first on purpose: the same connection must still be able to enter
    // afterwards with a good token.
    const json refused =
        ask("connector.entryHandler.enter", {{"token", "not-a-token"}, {"version", "2.2.0"}, {"channel", "guanfang"}});
    EXPECT_EQ(refused, json({{"errcode", 401}, {"errmsg", "invalid token"}}));
    const json entered =
        ask("connector.entryHandler.enter", {{"token", token["token"]}, {"version", "2.2.0"}, {"channel", "guanfang"}});
    EXPECT_EQ(entered["code"], 200);
    // The uid of the session has to be the one named in the exchange, which ties the token to its
    // account.
    EXPECT_EQ(entered["uid"], token["uid"]);
    // The session is that account's player: a new one, without a role yet.
    EXPECT_EQ(ask("main.roleInitHandler.getInitState", json::object()), json({{"status", 200}, {"inited", false}}));
}

TEST_F(StartChainServer, ACompletedRoleNamesTheAccountAndRefusalsCarryStatusAndErrMsg) {
    const json token = exchange("gtest-account-2");
    ASSERT_TRUE(connect());
    ASSERT_EQ(ask("connector.entryHandler.enter", {{"token", token["token"]}})["code"], 200);
    // Seven characters are too many for a nickname. This handler reports it with status and
    // err_msg, unlike the errcode and errmsg of the entry call.
    const json tooLong = ask("main.roleInitHandler.complete",
                             {{"nickname", "一二三四五六七"}, {"gender", 0}, {"signature", ""}, {"code", ""}});
    EXPECT_EQ(tooLong["status"], 500);
    EXPECT_TRUE(tooLong["err_msg"].is_string());
    // The suggested name is used to complete the role, so a name the server offers must also pass
    // its own check.
    const json name = ask("main.userAccountHandler.getRandomName", {{"gender", 1}});
    ASSERT_TRUE(name["name"].is_string());
    EXPECT_EQ(ask("main.roleInitHandler.complete",
                  {{"nickname", name["name"]}, {"gender", 1}, {"signature", "嗨"}, {"code", ""}}),
              json({{"status", 200}}));
    const json account = ask("main.userAccountHandler.getMyAccountAndEx", json::object());
    // The stored account is read back, to show that completing the role kept the name and started
    // it at level 1.
    EXPECT_EQ(account["accountInfo"]["nickname"], name["name"]);
    EXPECT_EQ(account["accountInfo"]["level"], 1);
}

}  // namespace
}  // namespace zentrove
