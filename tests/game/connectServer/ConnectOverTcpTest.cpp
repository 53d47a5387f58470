// The first connection of a login against the simulated server, over its real
// HTTP gate and TCP connector.
#include <gtest/gtest.h>

#include <optional>

#include "ConnectFixture.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/CRemoteCall.h"
#include "game/data/TableValue.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/CDataAuth.h"
#include "game/data/auth/ServerManager.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// Builds on GameTest rather than ConnectFixture, so no scripted gate or server answers here: HTTP
// and TCP replies arrive in their own time, and each step has to be awaited with waitFor.
class ConnectOverTcp : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        CHttpRemoteCall::reset();
    }
};

TEST_F(ConnectOverTcp, TheFirstLoginGoesThroughGateAndConnectorToRoleCreation) {
    DevServer& dev = server();
    // Gate and auth both point at the simulated server's one HTTP port. The row holds its port and
    // id values as strings, hence std::to_string.
    putTable("servers", json::array({{{"serverid", "1"},
                                      {"servername", "test"},
                                      {"gatehost", dev.host},
                                      {"gateport", std::to_string(dev.httpPort)},
                                      {"authhost", dev.host},
                                      {"authport", std::to_string(dev.httpPort)},
                                      {"isdefault", "1"}}}));
    // Comes after the table is put in place, so that the server list is taken from this row.
    ServerManager::reset();
    auto& states = CEngine::sharedEngine().stateManager();
    // Both recorders must be in place before a state is entered; the one for role creation is what
    // later shows that the login got through.
    auto notLogin = replaceWithRecorder<CStateBase>(states, CModuleConnectServer::STATE_NOT_LOGIN);
    auto initRole = replaceWithRecorder<CStateBase>(states, CModuleConnectServer::STATE_INIT_ROLE);
    ASSERT_TRUE(notLogin && initRole);
    CEngine::enterDataModule(CDataAuth::NAME);
    // The login's token exchange, as the login screen makes it.
    std::optional<json> exchanged;
    // The callback writes to a local by reference, so the test waits for the reply before going
    // on. The optional tells "no reply yet" from any reply, even a null one.
    CHttpRemoteCall::request(dev.httpBase() + "/auth/getTokenByLengJing",
                             json{{"channelID", "guanfang"},
                                  {"channelUserID", "connect-tcp"},
                                  {"token", "sdk-token"},
                                  {"userID", "u1"},
                                  {"username", "connect"},
                                  {"productCode", "p"},
                                  {"version", "2.2.0"}},
                             [&](const json& r) { exchanged = r; });
    ASSERT_TRUE(waitFor([&] { return exchanged.has_value(); }));
    ASSERT_TRUE(exchanged->contains("token")) << exchanged->dump();
    const std::string uid = TableValue::text((*exchanged)["uid"]);
    // The uid stored is not the one the connector gives: the entry's reply sets it.
    AuthManager::setUidAndToken("1", (*exchanged)["token"]);
    // Listening starts before the module is entered, so no announcement is missed. Both are
    // references that fill as events arrive, which is why their sizes are read only at the end.
    const auto& connected = heard(CEventConsts::KConnectedToServer);
    const auto& reconnected = heard(CEventConsts::KReconnectedToServer);
    CEngine::enterState(CModuleConnectServer::STATE_NOT_LOGIN);

    CEngine::enterModule(CModuleConnectServer::NAME);
    ASSERT_TRUE(waitFor([&] { return initRole->entered() > 0; })) << "role creation was never asked for";
    // The wait ends at one entry or more; this check rules out a second one by then.
    EXPECT_EQ(initRole->entered(), 1);
    EXPECT_TRUE(CRemoteCall::o().isConnected());
    EXPECT_EQ(connected.size(), 1u);
    EXPECT_TRUE(reconnected.empty());
    EXPECT_EQ(AuthManager::getUid(), uid);
    auto* module =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleConnectServer>(CModuleConnectServer::NAME);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->isEnter());
    EXPECT_EQ(module->failureCount(), 0u);
    // The session is the player's: a request on it is answered.
    EXPECT_FALSE(ask("connector.entryHandler.echo", json{{"x", 1}}).contains("errcode"));
}

}  // namespace
}  // namespace zentrove::test
