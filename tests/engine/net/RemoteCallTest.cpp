/*
 * Drives CRemoteCall through connects, requests, pushes and closes, and checks what its callers
 * hear and in which order. The main fixture puts it on a Pomelo client whose socket a FakeServer
 * plays: a test feeds packages in with send and collects what the client wrote with takeWritten.
 * Bus events, the connect action and request answers all go into one list, so their relative order
 * can be compared directly. Time moves by advance on a virtual clock, except where a test sets the
 * network to the real one. The closing tests cover the errcode rule and the call layer over a
 * ScriptedServer.
 */
#include <asio.hpp>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>

#include "engine/event/CEventBus.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/protocol/FakeServerSocket.h"
#include "engine/protocol/Pomelo.h"
#include "engine/protocol/Protobuf.h"
#include "platform/net/TcpSocket.h"
#include "support/ScriptedServer.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = zentrove::Json;
using test::FakeServer;

namespace {

// The call layer over the real socket client, whose socket the test plays.
class RemoteCallTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The call layer works on this very Pomelo, which is why ask can look into its open
        // requests. It has to be built after the client and, in TearDown, be gone before it.
        pomelo = std::make_unique<Pomelo>(true, server.factory());
        call = std::make_unique<CRemoteCall>(*pomelo);
        for (const char* name : {CRemoteCallEvent::CONNECTED, CRemoteCallEvent::CLOSED, CRemoteCallEvent::KICKED,
                                 CRemoteCallEvent::CONNECT_ERROR}) {
            // The prefix keeps a bus event apart from a request answer in the shared list, as in
            // "bus:closed" next to "one:202".
            auto l = platform::listener([this, name] { order.push_back(std::string("bus:") + name); });
            busListeners.push_back(l);
            CEventBus::sharedBus().addEventListener(name, l);
        }
    }
    void TearDown() override {
        call.reset();
        pomelo.reset();
        TestRuntime::TearDown();
    }

    // Takes the call layer through a whole handshake. With code 200 this leaves "bus:connected"
    // and "action" in the list, so tests clear it before recording their own steps; another code,
    // such as 500, is a refusal. The bytes written so far are thrown away at the end, and a later
    // takeWritten shows only what came after the handshake.
    void connect(int code = 200) {
        call->init("127.0.0.1", 3010, "", [this] { order.push_back("action"); });
        server.accept();
        server.send(FakeServer::handshake({{"code", code}, {"sys", {{"heartbeat", 10}}}}));
        server.takeWritten();
    }

    // A request whose answers are recorded as "name:errcode" (or "name:reply").
    int ask(const std::string& name, const std::string& route = "r.x") {
        call->request(route, json::object(), [this, name](const json& r) {
            order.push_back(name + ":" + (r.contains("errcode") ? std::to_string(r["errcode"].get<int>()) : r.dump()));
        });
        // The last key among the open requests is taken as the id of the one just sent, which a
        // test needs to build the matching response. When nothing is open, as after a request
        // refused while disconnected, the result is 0.
        return pomelo->requests().empty() ? 0 : pomelo->requests().rbegin()->first;
    }

    FakeServer server;
    std::unique_ptr<Pomelo> pomelo;
    std::unique_ptr<CRemoteCall> call;
    std::vector<std::string> order;
    std::vector<platform::Listener> busListeners;
};

using Strings = std::vector<std::string>;

}  // namespace

// While the handshake is still pending a request is not queued: its callback runs with 201 inside
// the call itself. Once the handshake is accepted, the bus hears of it before the action given to
// init runs.
TEST_F(RemoteCallTest, HandshakeConnectsAnnouncesAndRunsTheAction) {
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    call->init("127.0.0.1", 3010, "", [this] { order.push_back("action"); });
    EXPECT_EQ(call->state(), CRemoteCall::STATE_CONNECTING);
    ask("early");
    EXPECT_EQ(order, Strings{"early:201"}) << "answered before request returns";
    server.accept();
    server.send(FakeServer::handshake({{"code", 200}}));
    EXPECT_TRUE(call->isConnected());
    EXPECT_EQ(order, (Strings{"early:201", "bus:connected", "action"}));
}

// A handshake reply with a code other than 200 ends the attempt like a network failure:
// connect_error goes out on the bus, the action never runs, and no separate closed event follows.
TEST_F(RemoteCallTest, RefusedHandshakeIsAConnectionFailure) {
    connect(500);
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    EXPECT_EQ(order, Strings{"bus:connect_error"});
    EXPECT_FALSE(server.state->connected) << "the socket is closed";
}

// A connector that takes the connection and never answers the handshake.
TEST_F(RemoteCallTest, AHandshakeThatNeverComesFailsTheConnectionAfterTheRequestTimeOut) {
    call->init("127.0.0.1", 3010, "", [this] { order.push_back("action"); });
    server.accept();
    ASSERT_EQ(server.takeWritten().size(), 1u) << "the handshake went out";
    // One millisecond short of the limit nothing may have happened yet; the single millisecond
    // after it must end the attempt. The two steps pin the limit to exactly 15000 ms.
    advance(CRemoteCall::REQUEST_TIMEOUT_MS - 1);
    EXPECT_EQ(call->state(), CRemoteCall::STATE_CONNECTING);
    EXPECT_TRUE(order.empty());
    advance(1);
    EXPECT_EQ(order, Strings{"bus:connect_error"});
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    EXPECT_FALSE(server.state->connected) << "the socket is closed";
    EXPECT_TRUE(logHas("[WARN] [CRemoteCall] no handshake reply within 15000 ms"));
    // A reply that comes after all makes no connection.
    server.send(FakeServer::handshake({{"code", 200}}));
    advance(CRemoteCall::REQUEST_TIMEOUT_MS);
    EXPECT_EQ(order, Strings{"bus:connect_error"});
    EXPECT_FALSE(call->isConnected());
}

// Over a real socket: the connector accepts, reads the handshake and says nothing.
TEST_F(RemoteCallTest, OverTcpASilentConnectorIsAConnectErrorAtTheRequestTimeOut) {
    asio::io_context io;
    // Port 0 lets the system pick a free port, which init then reads from local_endpoint. The
    // acceptor must not block, because client and connector share this thread and a blocking
    // accept would keep the client from ever connecting.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    acceptor.non_blocking(true);
    auto tcp = std::make_unique<Pomelo>(
        true, []() -> std::unique_ptr<platform::ISocket> { return std::make_unique<platform::TcpSocket>(); });
    auto overTcp = std::make_unique<CRemoteCall>(*tcp);
    const double start = vclock().nowMillis();
    overTcp->init("127.0.0.1", acceptor.local_endpoint().port(), "", [this] { order.push_back("action"); });
    asio::ip::tcp::socket peer(io);
    // Starting with an error makes the first pass try to accept. After a success ec is clear, so
    // later passes only wait for bytes: four are enough, the size of a package header.
    asio::error_code ec = asio::error::would_block;
    ASSERT_TRUE(pumpUntil([&] {
        if (ec) acceptor.accept(peer, ec);
        return !ec && peer.available() >= 4;
    })) << "the handshake never reached the connector";
    // Pumping may itself have moved the clock, so the time already used is taken off the limit.
    // Had it used 40 ms, the next step would be 14959 ms, again ending one millisecond early. The
    // assertion keeps that step from becoming negative.
    const double waited = vclock().nowMillis() - start;
    ASSERT_LT(waited, CRemoteCall::REQUEST_TIMEOUT_MS - 1);
    advance(CRemoteCall::REQUEST_TIMEOUT_MS - waited - 1);
    EXPECT_EQ(overTcp->state(), CRemoteCall::STATE_CONNECTING);
    EXPECT_TRUE(order.empty());
    advance(1);
    EXPECT_EQ(order, Strings{"bus:connect_error"});
    EXPECT_EQ(overTcp->state(), CRemoteCall::STATE_DISCONNECT);
    // The client closed its end: the connector reads the end of the stream.
    peer.non_blocking(true);
    std::array<uint8_t, 256> buf{};
    EXPECT_TRUE(pumpUntil([&] {
        // The handshake bytes still lie in the stream, so they are read away first. If the loop
        // then stops with would_block, the close has not arrived and pumping goes on; only eof
        // proves that the client closed its end.
        ec = {};
        while (!ec) peer.read_some(asio::buffer(buf), ec);
        return ec == asio::error::eof;
    })) << ec.message();
    // The call layer goes before the client it was built on, the same order as in the fixture's
    // TearDown.
    overTcp.reset();
    tcp.reset();
}

TEST_F(RemoteCallTest, TheHandshakeLimitEndsWithTheConnectAttempt) {
    struct Case {
        const char* what;
        std::function<void()> before;  // what happens 1 ms before the limit
        Strings heard;
    };
    const Case cases[] = {
        {"a handshake in time",
         [this] {
             // The long heartbeat keeps the silence limit (2 x 100 s + 20 s) far beyond the 30 s
             // of quiet that follow, so the connection is not ended for another reason while the
             // test looks for a stray time-out.
             server.send(FakeServer::handshake({{"code", 200}, {"sys", {{"heartbeat", 100}}}}));
         },
         {"bus:connected", "action"}},
        {"an I/O error", [this] { server.ioError("connect timed out"); }, {"bus:connect_error"}},
        {"a close on purpose", [this] { call->disconnect(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        order.clear();
        call->init("127.0.0.1", 3010, "", [this] { order.push_back("action"); });
        server.accept();
        advance(CRemoteCall::REQUEST_TIMEOUT_MS - 1);
        c.before();
        advance(CRemoteCall::REQUEST_TIMEOUT_MS * 2);
        EXPECT_EQ(order, c.heard) << "announced once, by what ended the attempt";
        call->disconnect();
    }
    // A second connect replaces the first: only its own limit counts.
    order.clear();
    // The first attempt would run out at 15000 ms, the second, begun at 10000, at 25000. The clock
    // stands at 24999 when the list is still empty, which shows that the first limit is gone, and
    // one millisecond later a single connect_error comes.
    call->init("127.0.0.1", 3010, "", [this] { order.push_back("first"); });
    advance(10000);
    call->init("127.0.0.1", 3010, "", [this] { order.push_back("second"); });
    server.accept();
    advance(CRemoteCall::REQUEST_TIMEOUT_MS - 1);
    EXPECT_TRUE(order.empty());
    advance(1);
    EXPECT_EQ(order, Strings{"bus:connect_error"});
}

TEST_F(RemoteCallTest, ReplyJustBeforeTheTimeOutIsDeliveredAndTheTimeOutComesOnce) {
    connect();
    order.clear();
    int a = ask("a");
    int b = ask("b");
    // At 14999 ms the reply to a still counts. At 15000 b runs out with 203, and its reply a
    // moment later finds no one waiting. The last 20 s would expose a second answer to either
    // request.
    advance(14999);
    server.send(FakeServer::response(a, {{"ok", 1}}));
    advance(1);
    server.send(FakeServer::response(b, {{"late", 1}}));  // after its time-out: dropped
    advance(20000);
    EXPECT_EQ(order, (Strings{R"(a:{"ok":1})", "b:203"}));
    EXPECT_EQ(call->waitingCount(), 0u);
    EXPECT_TRUE(pomelo->requests().empty());
}

// A body its schema cannot code never goes out: the caller hears 202 once, on
// the next turn, not a time-out 15 s later.
TEST_F(RemoteCallTest, ARequestWhoseBodyCannotBeCodedIsAnsweredWith202) {
    // The field is a uInt32, which cannot hold the -1 sent below. The schema arrives inside the
    // handshake under protos.client, the side used for coding what goes out.
    json desc = {{"n", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}}, {"__tags", {{"1", "n"}}}};
    call->init("127.0.0.1", 3010, "", nullptr);
    server.accept();
    server.send(FakeServer::handshake(
        {{"code", 200}, {"sys", {{"heartbeat", 10}, {"protos", {{"client", {{"r.c", desc}}}}}}}}));
    server.takeWritten();
    order.clear();
    call->request("r.c", json{{"n", -1}}, [this](const json& r) { order.push_back("bad:" + r.dump()); });
    EXPECT_TRUE(order.empty()) << "not inside request";
    advance(1);
    EXPECT_EQ(order, Strings{R"(bad:{"errcode":202})"});
    EXPECT_TRUE(server.takeWritten().empty());
    advance(CRemoteCall::REQUEST_TIMEOUT_MS * 2);
    EXPECT_EQ(order.size(), 1u);
    // The schemas are static and would outlive this test, so they are cleared by hand; this
    // fixture's TearDown does not do it.
    Protobuf::init(nullptr);
}

// Against a real server the connection keeps real time: a virtual clock that races ahead (or lags) times no
// request out and ends no connection for silence; the heartbeat answer comes after a real interval.
TEST_F(RemoteCallTest, OnTheRealClockVirtualTimeNeitherTimesOutNorEndsTheConnection) {
    rt().networkOnRealClock();
    call->init("127.0.0.1", 3010, "", [this] { order.push_back("action"); });
    server.accept();
    server.send(FakeServer::handshake({{"code", 200}, {"sys", {{"heartbeat", 1}}}}));
    server.takeWritten();
    order.clear();
    const auto started = std::chrono::steady_clock::now();
    ask("a");
    advance(120000);  // past the request's time-out and the silence limit (2 x 1 s + 20 s), on the virtual clock
    // The checks hold only while less than 15 real seconds have gone by, since after that the
    // request may rightly time out. A machine that stalled that long skips them instead of
    // failing.
    if (std::chrono::steady_clock::now() - started < std::chrono::seconds(15)) {
        EXPECT_TRUE(order.empty()) << order.front();
        EXPECT_TRUE(call->isConnected());
    }
    server.send(FakeServer::package(Package::TYPE_HEARTBEAT));
    // Counts the heartbeat packages written since the last look. takeWritten empties the record,
    // so the loop below adds up the results of its passes without counting one package twice.
    auto beats = [&] {
        int n = 0;
        for (const auto& p : server.takeWritten()) n += p.type == Package::TYPE_HEARTBEAT;
        return n;
    };
    int answered = 0;
    while (answered == 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
        rt().turn();
        answered += beats();
    }
    EXPECT_EQ(answered, 1) << "the heartbeat is answered one real interval later";
}

// Listeners on the bus learn of the close before any caller gets its 202, and callers are answered
// in the order they asked. The 202 also ends each request's time-out, so the list stays at four
// entries.
TEST_F(RemoteCallTest, ServerCloseAnnouncesClosedBeforeEachWaitingRequestGets202InOrder) {
    connect();
    order.clear();
    ask("one");
    ask("two");
    ask("three");
    server.peerClose();
    EXPECT_EQ(order, (Strings{"bus:closed", "one:202", "two:202", "three:202"}));
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    advance(20000);
    EXPECT_EQ(order.size(), 4u) << "no time-out after the 202";
}

TEST_F(RemoteCallTest, IoErrorIsAConnectErrorAndEndsWaitingRequests) {
    connect();
    order.clear();
    ask("one");
    server.ioError("reset");
    EXPECT_EQ(order, (Strings{"bus:connect_error", "one:202"}));
}

TEST_F(RemoteCallTest, KickClosesTheSocketAndEndsWaitingRequestsAtOnce) {
    connect();
    order.clear();
    ask("one");
    ask("two");
    // The client closes the socket itself on a kick, without waiting for the server. Only kicked
    // is announced, not closed as well, and a request made afterwards gets 201 because there is no
    // connection any more.
    server.send(FakeServer::package(Package::TYPE_KICK));
    EXPECT_EQ(order, (Strings{"bus:kicked", "one:202", "two:202"}));
    EXPECT_FALSE(server.state->connected);
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    ask("after");
    EXPECT_EQ(order.back(), "after:201");
}

// A plain disconnect is silent on the bus but still answers waiting requests with 202. With true
// it announces closed first, in the same order as a close by the server. The second connect shows
// that the same object can be used again after a disconnect.
TEST_F(RemoteCallTest, DisconnectEndsWaitingRequestsAndAnnouncesOnlyWhenAsked) {
    connect();
    order.clear();
    ask("one");
    call->disconnect();
    EXPECT_EQ(order, Strings{"one:202"});
    EXPECT_EQ(call->state(), CRemoteCall::STATE_DISCONNECT);
    EXPECT_FALSE(server.state->connected);

    connect();
    order.clear();
    ask("two");
    call->disconnect(true);
    EXPECT_EQ(order, (Strings{"bus:closed", "two:202"}));
}

TEST_F(RemoteCallTest, NotifyGoesOutOnlyWhileConnected) {
    call->notify("r.n", json::object());
    connect();
    server.takeWritten();
    call->notify("r.n", json{{"a", 1}});
    auto sent = FakeServer::requestsOf(server.takeWritten());
    ASSERT_EQ(sent.size(), 1u);
    // A notify carries id 0, as nothing will answer it; requestsOf lists it as that id with its
    // route.
    EXPECT_EQ(sent[0], std::make_pair(0, std::string("r.n")));
}

TEST_F(RemoteCallTest, PushListenersByRouteAndFunction) {
    connect();
    int runs = 0;
    auto fn = CRemoteCall::pushAction([&](const json& body) { runs += body["n"].get<int>(); });
    call->addEventListener("onP", fn);
    call->addEventListener("onP", fn);
    call->addEventListener("onQ", fn);
    server.send(FakeServer::push("onP", {{"n", 1}}));
    EXPECT_EQ(runs, 2) << "registered twice, runs twice";
    call->removeEventListener("onOther", fn);
    // Takes away one of the two registrations. The next push adds 10 once, giving 2 + 10 = 12; it
    // would be 22 with both still in place and 2 with none. The removal under a route that was
    // never registered changes nothing.
    call->removeEventListener("onP", fn);
    server.send(FakeServer::push("onP", {{"n", 10}}));
    EXPECT_EQ(runs, 12);
    server.peerClose();
    connect();
    server.send(FakeServer::push("onQ", {{"n", 100}}));
    EXPECT_EQ(runs, 112) << "listeners survive a reconnect";
}

TEST_F(RemoteCallTest, LateCompletionsAfterTheCallLayerIsGoneTouchNothing) {
    connect();
    int id = ask("gone");
    // Dropped with a request still open. The response, the time-out and the close that follow are
    // the three ways that request could have ended, and none may reach its callback.
    call.reset();
    server.send(FakeServer::response(id, json::object()));
    advance(20000);
    server.peerClose();
    EXPECT_TRUE(std::find(order.begin(), order.end(), "gone:203") == order.end());
    // Finding "gone" at position 0 is a prefix test, so it catches an answer of any kind, be it
    // gone:202, gone:203 or a reply body.
    EXPECT_EQ(std::count_if(order.begin(), order.end(), [](const std::string& s) { return s.rfind("gone", 0) == 0; }),
              0);
}

TEST(NetWorkCheckUtilTest, ErrcodeOtherThanZeroIsAFailure) {
    struct Case {
        json data;
        bool failed;
    };
    // Only an errcode that is present and not zero counts as failure: a body without one, or a
    // null body, passes. An errcode given as text, "5", fails like a number.
    std::vector<Case> cases = {{json{{"errcode", 202}}, true},
                               {json{{"errcode", 0}}, false},
                               {json{{"status", 200}}, false},
                               {json(nullptr), false},
                               {json{{"errcode", "5"}}, true}};
    for (const auto& c : cases) EXPECT_EQ(NetWorkCheckUtil::checkObjectData(c.data), c.failed) << c.data.dump();
}

namespace {
class ScriptedRemoteCallTest : public test::TestRuntime {
protected:
    void TearDown() override {
        // The call layer sits in a static instance here and would otherwise live on after the
        // fixture's server is destroyed.
        CRemoteCall::destroyInstance();
        TestRuntime::TearDown();
    }
    test::ScriptedServer server;  // outlives the call layer over it
};
}  // namespace

TEST_F(ScriptedRemoteCallTest, ScriptedServerRepliesByRouteAndPushesOnDemand) {
    CRemoteCall::setInstance(std::make_unique<CRemoteCall>(server));
    server.onRequest("main.shopHandler.getCardPackages", json{{"status", 200}, {"list", json::array()}});
    bool connected = false;
    CRemoteCall::o().init("h", 1, "", [&] { connected = true; });
    advance(1);
    ASSERT_TRUE(connected);
    std::vector<json> got;
    CRemoteCall::o().request("main.shopHandler.getCardPackages", json::object(),
                             [&](const json& r) { got.push_back(r); });
    // No reply is scripted for this route, so the request stays open until server.reply answers
    // it, and only one of the two has come back after the next advance.
    CRemoteCall::o().request("main.slow", json{{"a", 1}}, [&](const json& r) { got.push_back(r); });
    advance(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["status"], 200);
    EXPECT_TRUE(server.reply("main.slow", json{{"done", true}}));
    ASSERT_EQ(got.size(), 2u);
    auto onPush = CRemoteCall::pushAction([&](const json& b) { got.push_back(b); });
    CRemoteCall::o().addEventListener("onRemoteUserAccountChanged", onPush);
    server.push("onRemoteUserAccountChanged", json{{"coin", 5}});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2]["coin"], 5);
    EXPECT_EQ(server.routesSent(), (std::vector<std::string>{"main.shopHandler.getCardPackages", "main.slow"}));
    CRemoteCall::o().request("main.never", json::object(), [&](const json& r) { got.push_back(r); });
    // Closing answers the open request with 202 before close returns, so no advance is needed
    // before the check.
    server.close();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], json({{"errcode", 202}}));
}
