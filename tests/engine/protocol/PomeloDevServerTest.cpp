/*
 * Runs the client over a real socket against a simulated server, to check that both ends agree on
 * framing, compression and schema coding. Replies arrive whenever the network delivers them, so
 * tests turn the loop with pumpUntil() until a condition holds. connect() waits for the handshake
 * and ask() for one response. Requests need connect() first, since the dictionary and schemas come
 * with the handshake. The kick test instead goes through CRemoteCall, which makes the connection
 * itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/event/CEventBus.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/protocol/Pomelo.h"
#include "engine/protocol/PomeloEvent.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/Routedic.h"
#include "support/DevServer.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// The real socket client against the simulated server over loopback TCP.
class PomeloDevServerTest : public test::DevServerTest {
protected:
    // Runs once for the suite, so the tests share one server process while each gets a new client.
    static void SetUpTestSuite() { startServer(3); }
    void SetUp() override {
        DevServerTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it has to be
        // checked here. The client then stays null, which is why TearDown() tests it before use.
        if (HasFatalFailure()) return;
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        client = std::make_unique<Pomelo>(false);
    }
    void TearDown() override {
        // Passing false ends the connection without firing a close event.
        if (client) client->disconnect(false);
        client.reset();
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        TestRuntime::TearDown();
    }

    // Turns the loop (the virtual clock moving with it) until done or 10 s of real time.
    bool pumpUntil(const std::function<bool()>& done) { return TestRuntime::pumpUntil(done, 2); }

    void connect() {
        std::optional<json> hs;
        client->init(server->host, server->connectorPort, nullptr, [&](const json& r) { hs = r; });
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(pumpUntil([&] { return hs.has_value(); })) << "no handshake reply";
        handshake = *hs;
    }

    json ask(const std::string& route, const json& msg) {
        std::optional<json> reply;
        client->request(route, msg, [&](const json& r) { reply = r; });
        // ASSERT cannot be used in a function that returns a value. On a time-out the caller gets
        // a null JSON value, so its own checks fail too.
        EXPECT_TRUE(pumpUntil([&] { return reply.has_value(); })) << "no reply on " << route;
        return reply.value_or(json());
    }

    std::unique_ptr<Pomelo> client;
    json handshake;
};

}  // namespace

TEST_F(PomeloDevServerTest, HandshakeBringsDictionarySchemasAndHeartbeat) {
    connect();
    EXPECT_EQ(handshake["code"], 200);
    EXPECT_EQ(client->heartbeat, 3);
    // Routedic gives 0 for a route it does not know, so any other value shows that the dictionary
    // arrived.
    EXPECT_NE(Routedic::getID("connector.entryHandler.enter"), 0);
    EXPECT_NE(Routedic::getID("onTestPush"), 0);
    EXPECT_TRUE(Protobuf::hasClient("main.demoHandler.getDemoCards"));
    EXPECT_TRUE(Protobuf::hasServer("main.demoHandler.getDemoCards"));
}

TEST_F(PomeloDevServerTest, JsonRequestIsAnsweredWithADeflatedBody) {
    connect();
    json reply = ask("connector.entryHandler.enter", json{{"uid", 77}, {"name", "玩家"}});
    EXPECT_EQ(reply["code"], 200);
    EXPECT_EQ(reply["uid"], 77);
    // Accented text and a negative number must come back unchanged after going through JSON and
    // compression.
    json echo = ask("main.cardHandler.echo", json{{"text", "héllo"}, {"n", -5}});
    EXPECT_EQ(echo["echo"], json({{"text", "héllo"}, {"n", -5}}));
}

TEST_F(PomeloDevServerTest, SchemaCodedRequestIsAnsweredBySchema) {
    connect();
    json reply = ask("main.demoHandler.getDemoCards", json{{"count", 200}});
    EXPECT_EQ(reply["code"], 200);
    ASSERT_EQ(reply["cards"].size(), 200u);
    // Zigzag coding maps signed values to unsigned ones, so -50 travels as 99. Reading it without
    // undoing that would give 99 here.
    EXPECT_EQ(reply["cards"][0]["power"], -50) << "signed values survive the server's zigzag";
    EXPECT_EQ(reply["cards"][199]["name"], "card-199");
    EXPECT_EQ(reply["owner"]["name"], "玩家");
}

TEST_F(PomeloDevServerTest, PushIsHeard) {
    connect();
    std::vector<json> pushes;
    auto l = platform::listener([&](platform::Event& e) { pushes.push_back(e.data()); });
    // The listener has to be in place before the request that causes the push, as the push may
    // arrive before the reply to ask().
    client->on("onTestPush", l);
    ask("connector.entryHandler.push", json{{"body", {{"hello", "there"}}}});
    ASSERT_TRUE(pumpUntil([&] { return !pushes.empty(); }));
    EXPECT_EQ(pushes[0], json({{"hello", "there"}}));
}

TEST_F(PomeloDevServerTest, KickEndsTheConnectionThroughTheCallLayer) {
    // Holds on to the fixture's client, which outlives this local object.
    CRemoteCall call(*client);
    std::vector<std::string> bus;
    auto onKick = platform::listener([&] { bus.push_back("kicked"); });
    auto onConnected = platform::listener([&] { bus.push_back("connected"); });
    CEventBus::sharedBus().addEventListener(CRemoteCallEvent::KICKED, onKick);
    CEventBus::sharedBus().addEventListener(CRemoteCallEvent::CONNECTED, onConnected);
    call.init(server->host, server->connectorPort);
    ASSERT_TRUE(pumpUntil([&] { return call.isConnected(); }));
    std::optional<json> waiting;
    call.request("connector.entryHandler.kick", json::object(), [](const json&) {});
    // This request is still open when the kick comes. The call layer must end it with an error
    // body, or its caller would wait forever.
    call.request("connector.entryHandler.silent", json::object(), [&](const json& r) { waiting = r; });
    ASSERT_TRUE(pumpUntil([&] { return !bus.empty() && bus.back() == "kicked"; }));
    EXPECT_EQ(call.state(), CRemoteCall::STATE_DISCONNECT);
    ASSERT_TRUE(waiting.has_value()) << "the waiting request ended with the kick";
    EXPECT_EQ(*waiting, json({{"errcode", 202}}));
}

TEST_F(PomeloDevServerTest, RefusedConnectionIsAnIoError) {
    std::vector<std::string> events;
    auto l = platform::listener([&] { events.push_back("ioError"); });
    client->addEventListener(PomeloEvent::IO_ERROR, l);
    // Both callbacks are null, so the failure can only be seen through the IO_ERROR event.
    client->init(server->host, server->httpPort + 3, nullptr, nullptr);  // nothing listens there
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
}
