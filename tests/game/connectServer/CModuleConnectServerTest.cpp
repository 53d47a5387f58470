// The connection to the game server: the gate query, the socket, the
// connector entry and what every kind of failure leads to, with a scripted
// socket server and a scripted gate.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConnectFixture.h"
#include "engine/appconfig/CApplicationConfig.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/CDataAuth.h"
#include "game/data/auth/ServerManager.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

const json kGateDown = {{"errcode", 202}};

// One line of the reconnect table: where it starts, what happens, what the
// player sees and what was announced after it.
struct ReconnectCase {
    std::string name;
    bool startInGame;
    // "login" (the player logs in: the login's wait is up and the module is entered), "close", "kick",
    // "ioError", "gateDown" (the next gate query fails), "tap" (on the box),
    // "activate" (the application comes back to the front).
    std::vector<std::string> steps;
    const char* box;  // language key of the one box shown at the end, or none
    int gateQueries;  // after the start
    int connected;
    int reconnected;
    int roleSteps;  // changes to role creation
    unsigned failures;
    bool overlayUp;
};

void PrintTo(const ReconnectCase& c, std::ostream* os) { *os << c.name; }

class ReconnectTable : public ConnectFixture, public ::testing::WithParamInterface<ReconnectCase> {};

TEST_P(ReconnectTable, EndsAsThePlayerShouldSeeIt) {
    const auto& c = GetParam();
    if (c.startInGame) {
        ASSERT_NO_FATAL_FAILURE(connectedInGame());
    }
    for (const auto& step : c.steps) {
        SCOPED_TRACE(step);
        if (step == "login") {
            CEngine::enterModule(CModuleConnectServer::LOADING);
            enterModule();
        } else if (step == "close") {
            server().close();
            settle();
        } else if (step == "kick") {
            server().kick();
            settle();
        } else if (step == "ioError") {
            server().ioError();
            settle();
        } else if (step == "gateDown") {
            gate.next.push_back(kGateDown);
        } else if (step == "tap") {
            tapBox();
        } else if (step == "activate") {
            activate();
        } else {
            FAIL() << "unknown step " << step;
        }
    }
    const std::vector<std::string> expectedBoxes =
        c.box ? std::vector<std::string>{lang(c.box)} : std::vector<std::string>{};
    EXPECT_EQ(boxTexts(), expectedBoxes);
    EXPECT_EQ(module().errorBox() != nullptr, c.box != nullptr);
    EXPECT_EQ(static_cast<int>(gate.queries.size()), c.gateQueries);
    EXPECT_EQ(count(CEventConsts::KConnectedToServer), c.connected);
    EXPECT_EQ(count(CEventConsts::KReconnectedToServer), c.reconnected);
    EXPECT_EQ(initRole->entered(), c.roleSteps + (c.startInGame ? 1 : 0));
    EXPECT_EQ(module().failureCount(), c.failures);
    // In game a success leaves no wait behind; at login the login's and the
    // module's are handed on to role creation.
    EXPECT_EQ(overlayDepth(), c.overlayUp ? 2 : 0);
}

const char* R = "LOGIN_CONNECT_FAIL_RECONNECT";
const char* F = "LOGIN_CONNECT_FAIL";

INSTANTIATE_TEST_SUITE_P(
    Connect, ReconnectTable,
    ::testing::Values(
        // The overlay stays up for role creation; the first entry of a login starts the game.
        ReconnectCase{"FirstLogin", false, {"login"}, nullptr, 1, 1, 0, 1, 0, true},
        ReconnectCase{"OneCloseInGameHealsSilently", true, {"close"}, nullptr, 1, 1, 1, 0, 0, false},
        ReconnectCase{"OneSocketErrorInGameHealsSilently", true, {"ioError"}, nullptr, 1, 1, 1, 0, 0, false},
        ReconnectCase{"SecondFailureInARowShowsTheBox", true, {"gateDown", "close"}, R, 1, 0, 0, 0, 2, false},
        ReconnectCase{"ClosingTheBoxReconnects", true, {"gateDown", "close", "tap"}, nullptr, 2, 1, 1, 0, 0, false},
        ReconnectCase{"AFailingReconnectShowsTheBoxAgainAtOnce",
                      true,
                      {"gateDown", "close", "gateDown", "tap"},
                      R,
                      2,
                      0,
                      0,
                      0,
                      3,
                      false},
        ReconnectCase{"KickedInGameShowsTheBox", true, {"kick"}, R, 0, 0, 0, 0, 0, false},
        ReconnectCase{"AfterAKickActivationDoesNotReconnect", true, {"kick", "activate"}, R, 0, 0, 0, 0, 0, false},
        ReconnectCase{
            "AfterAKickClosingTheBoxReconnects", true, {"kick", "activate", "tap"}, nullptr, 1, 1, 1, 0, 0, false},
        // The kicked flag also takes the silent retry from the close that follows a kick.
        ReconnectCase{"ACloseAfterAKickShowsTheBoxInPlaceOfTheFirst", true, {"kick", "close"}, R, 0, 0, 0, 0, 1, false},
        ReconnectCase{"ActivationWithTheBoxUpAndNoKickReconnects",
                      true,
                      {"gateDown", "close", "activate"},
                      nullptr,
                      2,
                      1,
                      1,
                      0,
                      0,
                      false},
        ReconnectCase{"AtLoginTheSecondFailureShowsTheLoginBox",
                      false,
                      {"gateDown", "gateDown", "login"},
                      F,
                      2,
                      0,
                      0,
                      0,
                      2,
                      false},
        ReconnectCase{"AtLoginClosingTheBoxOnlyForgetsIt",
                      false,
                      {"gateDown", "gateDown", "login", "tap"},
                      nullptr,
                      2,
                      0,
                      0,
                      0,
                      2,
                      false},
        ReconnectCase{"AtLoginActivationDoesNotReconnect",
                      false,
                      {"gateDown", "gateDown", "login", "activate"},
                      F,
                      2,
                      0,
                      0,
                      0,
                      2,
                      false},
        // The player's own retry does not reset the count: no silent retry for it.
        ReconnectCase{"AtLoginThePlayersRetryFailsWithoutASilentRetry",
                      false,
                      {"gateDown", "gateDown", "login", "tap", "gateDown", "login"},
                      F,
                      3,
                      0,
                      0,
                      0,
                      3,
                      false},
        ReconnectCase{"AtLoginThePlayersRetryThatWorksStartsTheGame",
                      false,
                      {"gateDown", "gateDown", "login", "tap", "login"},
                      nullptr,
                      3,
                      1,
                      0,
                      1,
                      0,
                      true}),
    [](const ::testing::TestParamInfo<ReconnectCase>& info) { return info.param.name; });

// --- what goes out ---

class ConnectMessages : public ConnectFixture {};

TEST_F(ConnectMessages, TheGateIsAskedWithTheStoredUidOrZeroAtTheCurrentRow) {
    struct Row {
        json uid;
        std::string sent;
    };
    const std::vector<Row> rows = {{"1001", "1001"}, {nullptr, "0"}, {"", "0"}, {77, "77"}};
    const json server = ServerManager::getCurrentServer();
    const std::string url = "http://" + server["gatehost"].get<std::string>() + ":" +
                            std::to_string(server["gateport"].get<int>()) + "/gate/queryEntry";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uid.dump());
        storeLogin(row.uid, "tok");
        gate.queries.clear();
        gate.hold = true;
        CEngine::enterModule(CModuleConnectServer::NAME);
        ASSERT_EQ(gate.queries.size(), 1u);
        EXPECT_EQ(gate.queries[0].url, url);
        EXPECT_EQ(gate.queries[0].params, (json{{"uid", row.sent}}));
    }
}

TEST_F(ConnectMessages, TheConnectorIsEnteredAtTheGatesAddressWithTokenVersionAndChannel) {
    CApplicationConfig::CHANID = "xiaomi";
    storeLogin("1001", "tok-abc");
    gate.standard = {{"host", "10.1.2.3"}, {"port", "4242"}};
    enterModule();
    ASSERT_EQ(entriesSent(), 1u);
    EXPECT_EQ(lastEntry(), (json{{"token", "tok-abc"}, {"version", "2.2.0"}, {"channel", "xiaomi"}}));
    EXPECT_EQ(initRole->entered(), 1);
}

TEST_F(ConnectMessages, ASuccessStoresTheRepliedUidUnlessItIsEmpty) {
    struct Row {
        json replied;
        std::string stored;
    };
    for (const auto& row : std::vector<Row>{{"2002", "2002"}, {3003, "3003"}, {"", "1001"}, {nullptr, "1001"}}) {
        SCOPED_TRACE(row.replied.dump());
        storeLogin("1001", "tok");
        json reply = {{"code", 200}};
        if (!row.replied.is_null()) reply["uid"] = row.replied;
        entryReply = reply;
        enterModule();
        EXPECT_EQ(AuthManager::getUid(), row.stored);
        EXPECT_EQ(AuthManager::getToken(), "tok");
    }
}

TEST_F(ConnectMessages, AnInGameSuccessExitsItselfAndTheOverlayBeforeAnnouncing) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    std::vector<std::string> order;
    auto l = platform::listener([&](platform::Event& e) {
        order.push_back(e.type() + (module().isEnter() ? " entered" : " exited") +
                        (overlayDepth() > 0 ? " overlay" : ""));
    });
    CEventBus::sharedBus().addEventListener(CEventConsts::KReconnectedToServer, l);
    CEventBus::sharedBus().addEventListener(CEventConsts::KConnectedToServer, l);
    server().close();
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"KReconnectedToServer exited", "KConnectedToServer exited"}));
    EXPECT_EQ(initRole->entered(), 1);
    EXPECT_EQ(module().failureCount(), 0u);
}

// --- gate replies ---

struct GateCase {
    std::string name;
    json reply;
    const char* boxKey;   // a language key, or null with boxText
    const char* boxText;  // a literal text
    unsigned failures;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateReplies : public ConnectFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateReplies, EndInTheRightBoxWithTheOverlayDown) {
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    // The close is the first failure; the silent retry meets the reply.
    gate.next = {c.reply};
    server().close();
    settle();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.boxKey ? lang(c.boxKey) : std::string(c.boxText)});
    EXPECT_EQ(module().failureCount(), c.failures);
    EXPECT_EQ(gate.queries.size(), 1u);
    EXPECT_EQ(overlayDepth(), 0);
    EXPECT_EQ(entriesSent(), 1u) << "a socket was opened after a failed gate reply";
    // In game closing the box tries again, now against a gate that answers.
    tapBox();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(count(CEventConsts::KReconnectedToServer), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Connect, GateReplies,
    ::testing::Values(GateCase{"ServerErrorWithoutText", json{{"errcode", 500}}, "LOGIN_INVALIDATE", nullptr, 1},
                      GateCase{"ServerErrorWithText", json{{"errcode", 500}, {"errmsg", "服务器维护中"}}, nullptr,
                               "服务器维护中", 1},
                      // The client's own time-out is a refusal, not a lost connection.
                      GateCase{"TimeOut", json{{"errcode", 203}}, "LOGIN_INVALIDATE", nullptr, 1},
                      GateCase{"TransferFailure", json{{"errcode", 202}}, "LOGIN_CONNECT_FAIL_RECONNECT", nullptr, 2},
                      // A body that is not JSON comes as none: no address, so no connection.
                      GateCase{"NotJson", json(nullptr), "LOGIN_CONNECT_FAIL_RECONNECT", nullptr, 2},
                      GateCase{"NoPort", json{{"host", "127.0.0.1"}}, "LOGIN_CONNECT_FAIL_RECONNECT", nullptr, 2},
                      GateCase{"PortOutOfRange", json{{"host", "127.0.0.1"}, {"port", 70000}},
                               "LOGIN_CONNECT_FAIL_RECONNECT", nullptr, 2},
                      GateCase{"NotAnObject", json::array({1, 2}), "LOGIN_CONNECT_FAIL_RECONNECT", nullptr, 2}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(ConnectMessages, AtLoginAFailedGateReplyLetsThePlayerGoOn) {
    gate.next = {json(nullptr), json(nullptr)};
    // The login's wait, handed over with the connect.
    CEngine::enterModule(CModuleConnectServer::LOADING);
    enterModule();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL")});
    EXPECT_EQ(overlayDepth(), 0);
    // The blocker is gone: the tap reaches the box.
    tapBox();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(module().connecting());
    EXPECT_EQ(gate.queries.size(), 2u);
    // The player logs in again.
    enterModule();
    EXPECT_EQ(initRole->entered(), 1);
}

TEST_F(ConnectMessages, AConnectorRefusalInGameShowsItsTextAndClosingTriesTheSameTokenAgain) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    entryReply = json{{"errcode", 500}};
    server().close();
    settle();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_INVALIDATE")});
    EXPECT_EQ(module().failureCount(), 1u);
    entryReply = json{{"uid", "1001"}};
    tapBox();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(lastEntry()["token"], "tok-1001");
    EXPECT_EQ(count(CEventConsts::KReconnectedToServer), 1);
}

// --- a token the connector no longer knows ---

TEST_F(ConnectMessages, ABadTokenInGameLeadsBackToTheLoginScreenInsteadOfRetrying) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    entryReply = json{{"errcode", 401}, {"errmsg", "invalid token"}};
    server().close();
    settle();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"invalid token"});
    EXPECT_EQ(overlayDepth(), 0);
    // Coming back to the front does not try the refused token again.
    activate();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"invalid token"});
    EXPECT_EQ(gate.queries.size(), 1u) << "activation connected again with the refused token";
    EXPECT_EQ(entriesSent(), 2u);
    const int loginScreens = notLogin->entered();
    tapBox();
    advance(1000);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(gate.queries.size(), 1u) << "connected again with the refused token";
    EXPECT_EQ(entriesSent(), 2u);
    EXPECT_EQ(gaming->exited(), 1);
    EXPECT_EQ(notLogin->entered(), loginScreens + 1);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_EQ(AuthManager::getToken(), nullptr);
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_FALSE(CRemoteCall::o().isConnected());
    // The new login's connect starts afresh from the module.
    storeLogin("1001", "tok-new");
    entryReply = json{{"uid", "1001"}};
    enterModule();
    EXPECT_EQ(initRole->entered(), 2);
    EXPECT_EQ(lastEntry()["token"], "tok-new");
}

TEST_F(ConnectMessages, ABadTokenAtLoginShowsTheTextAndClosingOnlyForgetsTheBox) {
    entryReply = json{{"errcode", 401}, {"errmsg", "invalid token"}};
    CEngine::enterModule(CModuleConnectServer::LOADING);
    enterModule();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"invalid token"});
    EXPECT_EQ(overlayDepth(), 0);
    tapBox();
    advance(1000);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(gate.queries.size(), 1u);
    EXPECT_EQ(notLogin->entered(), 1);
    EXPECT_EQ(notLogin->exited(), 0);
    EXPECT_EQ(module().failureCount(), 0u);
}

// --- replies of attempts that were replaced ---

// A connector that takes the socket and never answers its handshake: each
// attempt ends at the request time-out as a failed connection, counted as any
// other (a first one retried silently, a second one shows the box), and the
// box comes with the wait overlay lifted so the player can act.
class SilentConnector : public ConnectFixture {
protected:
    void expectTheBoxAfterTimeOuts(int timeOuts, const char* box) {
        settle();
        for (int i = 1; i <= timeOuts; ++i) {
            SCOPED_TRACE(::testing::Message() << "time-out " << i);
            const size_t queries = gate.queries.size();
            advance(CRemoteCall::REQUEST_TIMEOUT_MS - 500);
            EXPECT_TRUE(boxTexts().empty());
            EXPECT_EQ(gate.queries.size(), queries);
            advance(500);
            settle();
            if (i < timeOuts) {
                EXPECT_EQ(gate.queries.size(), queries + 1) << "retried silently";
                EXPECT_TRUE(boxTexts().empty());
            }
        }
        EXPECT_EQ(boxTexts(), std::vector<std::string>{lang(box)});
        EXPECT_EQ(overlayDepth(), 0);
        EXPECT_EQ(entriesSent(), entriesBefore) << "no entry without a handshake";
    }
    size_t entriesBefore = 0;
};

TEST_F(SilentConnector, AtLoginTheLoginBoxComesAfterTwoRequestTimeOuts) {
    server().setHandshake(std::nullopt);
    CEngine::enterModule(CModuleConnectServer::LOADING);
    CEngine::enterModule(CModuleConnectServer::NAME);
    expectTheBoxAfterTimeOuts(2, KEY_FAIL);
    EXPECT_EQ(initRole->entered(), 0);
}

// The close was the first failure: the reconnect's time-out is the second.
TEST_F(SilentConnector, InGameTheReconnectBoxComesAtTheReconnectsTimeOut) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    entriesBefore = entriesSent();
    server().setHandshake(std::nullopt);
    server().close();
    expectTheBoxAfterTimeOuts(1, KEY_RECONNECT);
}

class StaleReplies : public ConnectFixture {};

TEST_F(StaleReplies, ACloseDuringTheEntryReconnectsWithoutABoxOverIt) {
    // In game with the count at 0; the entries wait for the test's answer.
    setState("CStateGaming");
    entryHold = true;
    enterModule();
    ASSERT_EQ(entriesSent(), 1u);
    ASSERT_EQ(server().waitingCount(), 1);
    // The entry's socket closes: the silent reconnect starts, the entry is answered with 202.
    server().close();
    settle();
    EXPECT_TRUE(boxTexts().empty()) << "a box over the reconnect in progress";
    EXPECT_EQ(module().errorBox(), nullptr);
    EXPECT_TRUE(module().connecting());
    EXPECT_EQ(module().failureCount(), 1u);
    EXPECT_EQ(overlayDepth(), 1);
    ASSERT_EQ(entriesSent(), 2u);
    ASSERT_TRUE(server().reply(CModuleConnectServer::ROUTE_ENTER, json{{"uid", "1001"}}));
    settle();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(count(CEventConsts::KReconnectedToServer), 1);
    EXPECT_EQ(count(CEventConsts::KConnectedToServer), 1);
    EXPECT_EQ(module().failureCount(), 0u);
    EXPECT_EQ(overlayDepth(), 0);
}

TEST_F(StaleReplies, ACloseDuringTheEntryOfAReconnectShowsOneBoxOnly) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    entryHold = true;
    server().close();  // the silent reconnect, its entry waiting
    settle();
    ASSERT_EQ(server().waitingCount(), 1);
    server().close();  // the second failure in a row; its entry gets 202
    settle();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL_RECONNECT")});
    EXPECT_FALSE(module().connecting());
}

TEST_F(StaleReplies, ACloseDuringTheEntryAtLoginStillStartsTheGame) {
    entryHold = true;
    enterModule();
    ASSERT_EQ(entriesSent(), 1u);
    server().close();
    settle();
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(entriesSent(), 2u);
    ASSERT_TRUE(server().reply(CModuleConnectServer::ROUTE_ENTER, json{{"uid", "1001"}}));
    settle();
    EXPECT_EQ(initRole->entered(), 1);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(StaleReplies, AGateReplyAfterABoxEndedItsAttemptOpensNoSocket) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    gate.hold = true;
    server().close();  // silent reconnect, waiting at the gate
    settle();
    ASSERT_EQ(gate.queries.size(), 1u);
    server().kick();  // the box ends that attempt
    settle();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL_RECONNECT")});
    const auto entriesBefore = entriesSent();
    answerGate(0, gate.standard);
    settle();
    EXPECT_EQ(entriesSent(), entriesBefore);
    EXPECT_EQ(CRemoteCall::o().state(), CRemoteCall::STATE_DISCONNECT);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL_RECONNECT")});
    EXPECT_EQ(overlayDepth(), 0);
}

TEST_F(StaleReplies, AnOldGateRefusalShowsNothingOverTheAttemptThatReplacedIt) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    gate.hold = true;
    server().close();
    settle();
    server().ioError();  // a late socket failure: the count reaches 2 and the box replaces the attempt
    settle();
    ASSERT_EQ(boxTexts().size(), 1u);
    tapBox();  // a new attempt
    ASSERT_EQ(gate.queries.size(), 2u);
    answerGate(0, json{{"errcode", 500}, {"errmsg", "old"}});
    settle();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(module().connecting());
    answerGate(1, gate.standard);
    settle();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(count(CEventConsts::KReconnectedToServer), 1);
}

TEST_F(StaleReplies, AHandshakeAfterABoxEndedItsAttemptSendsNoEntry) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    gate.hold = true;
    server().close();
    settle();
    const auto entriesBefore = entriesSent();
    answerGate(0, gate.standard);  // the socket opens; its handshake comes on the next turn
    server().kick();
    settle();
    EXPECT_EQ(entriesSent(), entriesBefore);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL_RECONNECT")});
    EXPECT_EQ(count(CEventConsts::KConnectedToServer), 0);
}

TEST_F(StaleReplies, ACloseAfterARefusalInGameReplacesTheBoxInsteadOfStacking) {
    ASSERT_NO_FATAL_FAILURE(connectedInGame());
    // The connector refuses: a box while the socket stays open.
    entryReply = json{{"errcode", 500}, {"errmsg", "busy"}};
    server().close();
    settle();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"busy"});
    ASSERT_EQ(module().failureCount(), 1u);
    server().close();
    settle();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{lang("LOGIN_CONNECT_FAIL_RECONNECT")});
    EXPECT_EQ(module().failureCount(), 2u);
}

TEST_F(StaleReplies, ASilentRetryTakesTheBoxOfAnEarlierRefusalAway) {
    // At login the connector refuses with the count at 0; its socket stays open.
    entryReply = json{{"errcode", 500}, {"errmsg", "busy"}};
    enterModule();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"busy"});
    // That socket closes: the first failure is retried at once, and its box does not stay over it.
    entryReply = json{{"uid", "1001"}};
    server().close();
    settle();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(module().errorBox(), nullptr);
    EXPECT_EQ(initRole->entered(), 1);
}

}  // namespace
}  // namespace zentrove::test
