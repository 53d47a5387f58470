/*
 * Checks the Pomelo client's handshake, heartbeat, request, push and error handling with
 * FakeServer as the other end. Server bytes are handed over synchronously, so results can be
 * checked right after send(). Whatever depends on a timer, such as heartbeat answers, the receive
 * time-out and error reports, shows up only after advance(), which counts in milliseconds. The
 * fixture's connect() leaves a client with a finished handshake and an empty write record. Tests
 * that look at the handshake itself call init() and accept() by hand.
 */
#include <gtest/gtest.h>

#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/GlobalErrorHandler.h"
#include "engine/protocol/FakeServerSocket.h"
#include "engine/protocol/Pomelo.h"
#include "engine/protocol/PomeloEvent.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/Routedic.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = zentrove::Json;
using test::FakeServer;

namespace {

class PomeloClientTest : public test::TestRuntime {
protected:
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set("server.log", "http://127.0.0.1:9");  // nothing listens: reports go nowhere
        return s;
    }
    void SetUp() override {
        TestRuntime::SetUp();
        // The dictionary and the schemas are static state that a handshake fills. They are emptied
        // before and after each test so that one test's routes cannot change how the next one's
        // messages are coded.
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        client = std::make_unique<Pomelo>(false, server.factory());
        for (const char* name :
             {PomeloEvent::CLOSE, PomeloEvent::KICKED, PomeloEvent::IO_ERROR, PomeloEvent::HANDSHAKE}) {
            // Events are recorded by name in order of arrival, so tests can check the last one or
            // count repeats. A successful connect() already leaves "handshake" in the list.
            auto l = platform::listener([this, name] { events.push_back(name); });
            listeners.push_back(l);
            client->addEventListener(name, l);
        }
    }
    void TearDown() override {
        // The client goes first, while the static state it works with and the runtime still stand.
        client.reset();
        GlobalErrorHandler::reset();
        CHttpRemoteCall::reset();
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        TestRuntime::TearDown();
    }

    // Connects and completes a handshake with the given heartbeat.
    void connect(json sys = json{{"heartbeat", 3}}) {
        client->init("127.0.0.1", 3010, nullptr, [this](const json& r) { handshakes.push_back(r); });
        server.accept();
        server.send(FakeServer::handshake(json{{"code", 200}, {"sys", sys}}));
        // Throws away the handshake request and its acknowledgement, so a test's next
        // takeWritten() shows only its own traffic.
        server.takeWritten();
    }

    int countType(const std::vector<PackageRecord>& pkgs, int type) {
        int n = 0;
        for (const auto& p : pkgs) n += p.type == type;
        return n;
    }

    FakeServer server;
    std::unique_ptr<Pomelo> client;
    std::vector<std::string> events;
    std::vector<platform::Listener> listeners;
    std::vector<json> handshakes;
};

}  // namespace

TEST_F(PomeloClientTest, HandshakeSendsTheClientInfoAndInstallsDictionarySchemasAndHeartbeat) {
    client->init("host.example", 3010, nullptr, [this](const json& r) { handshakes.push_back(r); });
    EXPECT_EQ(server.state->host, "host.example");
    server.accept();
    auto sent = server.takeWritten();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, Package::TYPE_HANDSHAKE);
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(std::string(sent[0].body->begin(), sent[0].body->end()),
              R"({"sys":{"version":"0.1.5b","type":"pomelo-cpu-tcp","pomelo_version":"0.5.x"},"user":null})");

    // Describes a server message r with one required field. The "__tags" entry maps the tag number
    // on the wire back to the field name, which decoding needs.
    json protos = {
        {"server",
         {{"r", {{"n", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}}, {"__tags", {{"1", "n"}}}}}}}};
    server.send(FakeServer::handshake(
        {{"code", 200}, {"sys", {{"heartbeat", 3}, {"dict", {{"a.b", 4}}}, {"protos", protos}}}}));
    sent = server.takeWritten();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, Package::TYPE_HANDSHAKE_ACK);
    EXPECT_EQ(client->heartbeat, 3);
    EXPECT_EQ(Routedic::getID("a.b"), 4);
    EXPECT_TRUE(Protobuf::hasServer("r"));
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"handshake"});
}

TEST_F(PomeloClientTest, RefusedHandshakeInstallsNothingAndSendsNoAck) {
    client->init("h", 1, nullptr, [this](const json& r) { handshakes.push_back(r); });
    server.accept();
    server.takeWritten();
    // The refused reply carries a heartbeat and a dictionary on purpose: both must be ignored
    // because of the code. The callback still runs, which is how the caller learns of the refusal.
    server.send(FakeServer::handshake({{"code", 500}, {"sys", {{"heartbeat", 9}, {"dict", {{"x", 1}}}}}}));
    EXPECT_TRUE(server.takeWritten().empty());
    EXPECT_EQ(client->heartbeat, 0);
    EXPECT_EQ(Routedic::getID("x"), 0);
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(handshakes[0]["code"], 500);
}

TEST_F(PomeloClientTest, HeartbeatIsAnsweredOneIntervalLaterAndNeverSentUnprompted) {
    connect();
    advance(10000);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 0) << "no heartbeat without the server's";
    // The heartbeat arrives at 10000 ms, so with an interval of 3 s the answer is due at 13000 ms:
    // nothing after 2999 ms more, one package a millisecond later. A single heartbeat gets a
    // single answer.
    server.send(FakeServer::package(Package::TYPE_HEARTBEAT));
    advance(2999);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 0);
    advance(1);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 1);
    advance(10000);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 0);
}

TEST_F(PomeloClientTest, SilenceOfTwiceTheIntervalPlusTwentySecondsCloses) {
    connect();
    advance(20000);
    server.send(FakeServer::package(Package::TYPE_HEARTBEAT));  // restarts the wait
    // With an interval of 3 the limit is 3 * 2 + 20 = 26 s. Counted from the handshake it would
    // pass at 26000 ms, but the heartbeat at 20000 ms moves it to 46000 ms, so the client must
    // still be open at 45999 ms.
    advance(25999);
    EXPECT_TRUE(events.size() == 1 && events[0] == "handshake");
    EXPECT_TRUE(server.state->connected);
    advance(1);
    EXPECT_EQ(events.back(), "close");
    EXPECT_FALSE(server.state->connected);
}

TEST_F(PomeloClientTest, HandshakeWithoutHeartbeatStillTimesOut) {
    // Here sys is present but empty, and the default interval is taken. A reply with no sys at all
    // is another case and keeps the old interval.
    connect(json::object());
    EXPECT_EQ(client->heartbeat, Pomelo::DEFAULT_HEARTBEAT);
    const double wait = (Pomelo::DEFAULT_HEARTBEAT * 2 + 20) * 1000.0;
    advance(wait - 1);
    EXPECT_NE(events.back(), "close");
    advance(1);
    EXPECT_EQ(events.back(), "close");
}

TEST_F(PomeloClientTest, SeveralPackagesInOneReadAreAllHandled) {
    connect();
    std::vector<json> replies;
    int a = client->request("r.a", json::object(), [&](const json& b) { replies.push_back(b); });
    int b = client->request("r.b", json::object(), [&](const json& b) { replies.push_back(b); });
    server.takeWritten();
    // The three packages arrive as one block, so the client has to go on reading after the first,
    // and both callbacks must have run by the time send() returns.
    server.send(FakeServer::cat({FakeServer::response(a, {{"n", 1}}), FakeServer::response(b, {{"n", 2}}),
                                 FakeServer::package(Package::TYPE_HEARTBEAT)}));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0]["n"], 1);
    EXPECT_EQ(replies[1]["n"], 2);
    EXPECT_TRUE(client->requests().empty());
    advance(3000);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 1) << "the heartbeat in the same read counts";
}

TEST_F(PomeloClientTest, OnePackageSplitOverReadsIsHandledWhenItsLastByteArrives) {
    connect();
    std::vector<json> replies;
    int id = client->request("r.a", json::object(), [&](const json& b) { replies.push_back(b); });
    Bytes whole = FakeServer::cat(
        {FakeServer::response(id, {{"text", std::string(300, 'q')}}), FakeServer::push("p", {{"k", 1}})});
    std::vector<json> pushes;
    auto l = platform::listener([&](platform::Event& e) { pushes.push_back(e.data()); });
    client->on("p", l);
    // Cut inside the header, then inside the body, then byte by byte through the push.
    std::vector<size_t> cuts = {2, 10};
    size_t pos = 0;
    for (size_t c : cuts) {
        server.send(Bytes(whole.begin() + static_cast<long>(pos), whole.begin() + static_cast<long>(c)));
        pos = c;
        EXPECT_TRUE(replies.empty());
    }
    // Building the same push again gives its length, and taking that from the total gives the end
    // of the response. The third piece therefore completes the response exactly and holds no byte
    // of the push.
    const size_t firstEnd = whole.size() - FakeServer::push("p", {{"k", 1}}).size();
    server.send(Bytes(whole.begin() + static_cast<long>(pos), whole.begin() + static_cast<long>(firstEnd)));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["text"].get<std::string>().size(), 300u);
    for (size_t i = firstEnd; i < whole.size(); ++i) server.send(Bytes{whole[i]});
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["k"], 1);
}

TEST_F(PomeloClientTest, ResponseNobodyWaitsForIsDroppedQuietlyAndReadingGoesOn) {
    connect();
    std::vector<json> replies;
    int id = client->request("r.a", json::object(), [&](const json& b) { replies.push_back(b); });
    clearLog();
    // Id 99 was never given out, as this client has made a single request. The stale response
    // comes first, so the real one is reached only if the client carries on past it.
    server.send(FakeServer::cat({FakeServer::response(99, {{"stale", true}}), FakeServer::response(id, {{"ok", 1}})}));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["ok"], 1);
    for (const auto& l : logLines()) EXPECT_EQ(l.find("[ERROR]"), std::string::npos) << l;
}

TEST_F(PomeloClientTest, UndecodableMessageIsLoggedAndTheConnectionSurvives) {
    // Only a server schema for r.s is installed, so the requests go out without one while their
    // responses are read by it.
    json desc = {{"n", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}}, {"__tags", {{"1", "n"}}}};
    connect({{"heartbeat", 3}, {"protos", {{"server", {{"r.s", desc}}}}}});
    std::vector<json> replies;
    int bad = client->request("r.s", json::object(), [&](const json& b) { replies.push_back(b); });
    int good = client->request("r.s", json::object(), [&](const json& b) { replies.push_back(b); });
    // A response names an id but no route, so the schema has to be found through the waiting
    // request. In the body the first byte is the tag times eight plus the wire type: 0x10 is tag
    // 2, which the schema lacks, and 0x08 is tag 1, followed by 0x2A, which is 42.
    server.send(FakeServer::cat({FakeServer::responseRaw(bad, Bytes{0x10, 0x01}),      // unknown tag 2
                                 FakeServer::responseRaw(good, Bytes{0x08, 0x2A})}));  // n = 42
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], json({{"n", 42}}));
    bool logged = false;
    for (const auto& l : logLines()) logged |= l.rfind("[ERROR] [Message] decode failed: unknown tag 2", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(server.state->connected);
    // The error is logged at once but reported from a timer, so the clock must move before the
    // count changes.
    advance(1);
    EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 1) << "reported after the handler returned";
}

TEST_F(PomeloClientTest, NewRequestSkipsIdsStillWaiting) {
    connect();
    int first = client->request("r.keep", json::object(), [](const json&) {});
    EXPECT_EQ(first, 1);
    std::vector<int> ids;
    // These take ids 2 to 127. All of them are then answered, which leaves only id 1 in use when
    // the numbering starts over after 127, so the next free id is 2.
    for (int i = 0; i < 126; ++i) ids.push_back(client->request("r.x", json::object(), [](const json&) {}));
    EXPECT_EQ(ids.back(), 127);
    for (int id : ids) server.send(FakeServer::response(id, json::object()));
    int next = client->request("r.next", json::object(), [](const json&) {});
    EXPECT_EQ(next, 2) << "id 1 is still waiting";
    EXPECT_EQ(client->requests().at(1).route, "r.keep");
}

TEST_F(PomeloClientTest, ARequestItsSchemaCannotCodeIsNotSentAndNothingWaitsForIt) {
    json desc = {{"n", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}}, {"__tags", {{"1", "n"}}}};
    connect({{"heartbeat", 3}, {"protos", {{"client", {{"r.c", desc}}}}}});
    int answered = 0;
    // The value does not fit the field, so encoding fails. The caller gets 0 instead of an id, and
    // no waiting entry may remain, since no response could ever clear it.
    EXPECT_EQ(client->request("r.c", json{{"n", 1e300}}, [&](const json&) { ++answered; }), 0);
    EXPECT_TRUE(client->requests().empty());
    EXPECT_TRUE(server.takeWritten().empty());
    EXPECT_TRUE(logHas("[ERROR] [Message] cannot encode r.c: field n (uInt32): 1e+300 is outside 0 to 2147483647"));
    // The next request goes out as usual.
    EXPECT_NE(client->request("r.c", json{{"n", 5}}, [&](const json&) { ++answered; }), 0);
    EXPECT_EQ(server.takeWritten().size(), 1u);
    // Still zero: the first request was never sent and the second was not answered by the test.
    EXPECT_EQ(answered, 0);
}

TEST_F(PomeloClientTest, RequestWithoutCallbackIsANotifyAndEmptyRouteSendsNothing) {
    connect();
    EXPECT_EQ(client->request("", json::object(), [](const json&) {}), 0);
    EXPECT_TRUE(server.takeWritten().empty());
    // Without a callback there is nothing to match a response to, so the message carries no id and
    // 0 is returned although it was sent. An empty route also returns 0, but there nothing is
    // written.
    EXPECT_EQ(client->request("r.n", json{{"a", 1}}), 0);
    auto sent = server.takeWritten();
    ASSERT_EQ(sent.size(), 1u);
    // The type sits above the lowest bit, so 0x02 is type 1, a notify.
    EXPECT_EQ((*sent[0].body)[0], 0x02);
    EXPECT_TRUE(client->requests().empty());
}

TEST_F(PomeloClientTest, DisconnectFiresCloseOnlyWhenAskedAndKickIsFired) {
    connect();
    client->disconnect();
    EXPECT_EQ(events, std::vector<std::string>{"handshake"});
    EXPECT_FALSE(server.state->connected);
    connect();
    client->disconnect(true);
    // The list runs over all connections of this test. Exactly one "close" shows that neither the
    // plain disconnect() nor the reconnect added another.
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 1);
    connect();
    server.send(FakeServer::package(Package::TYPE_KICK));
    EXPECT_EQ(events.back(), "kicked");
}

TEST_F(PomeloClientTest, PushesReachListenersOfTheirRouteOnly) {
    connect();
    std::vector<json> got;
    auto l = platform::listener([&](platform::Event& e) { got.push_back(e.data()); });
    client->on("onA", l);
    // The push for the other route comes first, so a client that ignored routes would deliver x =
    // 1 as well and fail the size check.
    server.send(FakeServer::cat({FakeServer::push("onB", {{"x", 1}}), FakeServer::push("onA", {{"x", 2}})}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["x"], 2);
    client->removeListener("onA", l);
    server.send(FakeServer::push("onA", {{"x", 3}}));
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(PomeloClientTest, ConnectingAgainDropsTheTimersOfTheOldConnection) {
    connect();
    server.send(FakeServer::package(Package::TYPE_HEARTBEAT));  // an answer is now due in 3000 ms
    client->init("127.0.0.1", 3010, nullptr, [this](const json& r) { handshakes.push_back(r); });
    server.accept();
    // Only the new handshake request is in the record. It is left unanswered, so whatever a timer
    // did from here on would come from the old connection.
    auto sent = server.takeWritten();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, Package::TYPE_HANDSHAKE);
    // Long enough for both old timers: the answer was due after 3 s and the receive time-out after
    // 26 s.
    advance(30000);
    EXPECT_EQ(countType(server.takeWritten(), Package::TYPE_HEARTBEAT), 0)
        << "no answer to the old connection's heartbeat";
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 0) << "the old receive time-out is gone";
    EXPECT_TRUE(server.state->connected);
}

TEST_F(PomeloClientTest, HandlerThatThrowsIsReportedLaterAndReadingGoesOn) {
    struct Case {
        const char* name;
        bool inPush;
    };
    for (const Case& c : {Case{"response callback", false}, Case{"push listener", true}}) {
        // Starts the count of reports at zero again, so that each round can expect exactly one.
        GlobalErrorHandler::reset();
        connect();
        std::vector<json> after;
        auto thrower = platform::listener([](platform::Event&) { throw std::runtime_error("listener broke"); });
        client->on("onBad", thrower);
        int bad =
            client->request("r.bad", json::object(), [](const json&) { throw std::runtime_error("callback broke"); });
        int good = client->request("r.good", json::object(), [&](const json& b) { after.push_back(b); });
        // Either the callback or the listener throws, never both. The good response follows in the
        // same block, so it arrives only if the exception does not end the read loop.
        Bytes first = c.inPush ? FakeServer::push("onBad", {{"x", 1}}) : FakeServer::response(bad, {{"x", 1}});
        server.send(FakeServer::cat({first, FakeServer::response(good, {{"ok", 1}})}));
        EXPECT_EQ(after, std::vector<json>{json({{"ok", 1}})}) << c.name;
        EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 0) << c.name << ": not inside the handler";
        advance(1);
        EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 1) << c.name;
        EXPECT_TRUE(server.state->connected) << c.name;
        client->removeListener("onBad", thrower);
        // In the push round the bad request gets no response, so its entry is removed by hand.
        client->removeRequest(bad);
    }
}

TEST_F(PomeloClientTest, HandshakeWithoutSysKeepsWhatTheLastOneInstalled) {
    connect({{"heartbeat", 7}, {"dict", {{"a.b", 4}}}});
    client->init("127.0.0.1", 3010, nullptr, [this](const json& r) { handshakes.push_back(r); });
    server.accept();
    server.takeWritten();
    // A code of 200 is enough for the acknowledgement and the callback. With no sys there is
    // nothing to install, so the interval of 7 and the dictionary entry must outlast the
    // reconnect.
    server.send(FakeServer::handshake({{"code", 200}}));
    auto sent = server.takeWritten();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, Package::TYPE_HANDSHAKE_ACK);
    EXPECT_EQ(client->heartbeat, 7);
    EXPECT_EQ(Routedic::getID("a.b"), 4);
    EXPECT_EQ(handshakes.size(), 2u);
}

TEST_F(PomeloClientTest, MalformedHandshakeValuesAreSurvived) {
    struct Case {
        const char* name;
        json sys;
        int heartbeat;
    };
    // Holds a number and an array where a proper schema has text for option and type.
    json badField = {{"option", 5}, {"type", json::array()}, {"tag", 1}};
    std::vector<Case> cases = {
        {"huge heartbeat", {{"heartbeat", 1e300}}, Pomelo::DEFAULT_HEARTBEAT},
        {"negative heartbeat", {{"heartbeat", -4}}, Pomelo::DEFAULT_HEARTBEAT},
        {"heartbeat as text", {{"heartbeat", "3"}}, Pomelo::DEFAULT_HEARTBEAT},
        {"schema entries of the wrong type",
         {{"heartbeat", 3}, {"protos", {{"server", {{"r", {{"f", badField}, {"__tags", {{"1", "f"}}}}}}}}}},
         3},
        {"dictionary of the wrong type", {{"heartbeat", 3}, {"dict", json::array({1, 2})}}, 3},
    };
    for (const auto& c : cases) {
        // Cleared so that an interval left by the round before cannot pass for the expected one.
        client->heartbeat = 0;
        handshakes.clear();
        connect(c.sys);
        // An interval that is negative, too large or not a number gives way to the default. In the
        // last two cases the faulty part is the schema or the dictionary, and the valid interval
        // of 3 must still be taken.
        EXPECT_EQ(client->heartbeat, c.heartbeat) << c.name;
        EXPECT_EQ(handshakes.size(), 1u) << c.name;
        EXPECT_TRUE(server.state->connected) << c.name;
    }
}
