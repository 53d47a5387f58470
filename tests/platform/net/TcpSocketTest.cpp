/*
 * Runs platform::TcpSocket against a loopback listener and peer that the test works itself with
 * plain asio calls. The handlers set in SetUp turn what the socket reports into strings in events
 * and bytes in received, and the tests compare those two with what the peer did. connectAndAccept
 * gives a test an established pair; the refused and timed-out connects start from the listener
 * instead. Real network traffic is awaited with pumpUntil, while silence and time-outs are checked
 * with advance.
 */
#include <asio.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/TcpSocket.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

// A loopback peer driven by the test itself.
class TcpSocketTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        acceptor.open(asio::ip::tcp::v4());
        // Port 0 lets the kernel pick a free port, so it has to be read back after the bind.
        acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        socket = std::make_unique<platform::TcpSocket>();
        socket->setHandlers(
            {[this] { events.push_back("connect"); },
             [this](std::span<const uint8_t> b) { received.insert(received.end(), b.begin(), b.end()); },
             [this] { events.push_back("close"); },
             [this](const std::string& why) { events.push_back("ioError:" + why); }, nullptr});
    }
    void TearDown() override {
        // The handlers point into the fixture, and the socket goes before the runtime that was set
        // up ahead of it.
        socket.reset();
        TestRuntime::TearDown();
    }
    bool pumpUntil(const std::function<bool()>& done) { return TestRuntime::pumpUntil(done, 1, 5); }
    void connectAndAccept() {
        socket->connect("127.0.0.1", port, 8000);
        // A blocking accept would stop this thread from pumping the loop that completes the
        // connect.
        acceptor.non_blocking(true);
        asio::error_code ec = asio::error::would_block;
        ASSERT_TRUE(pumpUntil([&] {
            // Starting from would_block makes the first pass accept; once ec is clear no further
            // accept is tried on the open peer.
            if (ec) acceptor.accept(peer, ec);
            return !ec && socket->connected();
        }));
        EXPECT_EQ(events, std::vector<std::string>{"connect"});
    }

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    asio::ip::tcp::socket peer{io};
    uint16_t port = 0;
    std::unique_ptr<platform::TcpSocket> socket;
    std::vector<std::string> events;
    std::vector<uint8_t> received;
};

}  // namespace

TEST_F(TcpSocketTest, DataBothWaysAndPeerCloseIsAnnounced) {
    connectAndAccept();
    std::vector<uint8_t> out = {1, 2, 3, 4, 5};
    socket->write(out);
    socket->flush();
    std::vector<uint8_t> got(5);
    // With five bytes waiting, the blocking read below returns at once.
    pumpUntil([&] { return peer.available() >= 5; });
    asio::read(peer, asio::buffer(got));
    EXPECT_EQ(got, out);
    // More than one read's worth, all waiting before the loop turns: each read's
    // bytes must reach the handler before the next read can reuse the buffer.
    std::vector<uint8_t> in(200000);
    // The pattern repeats every 251 bytes, out of step with power-of-two blocks: byte 256 is 5,
    // not 0, so a swapped or overwritten block shows.
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i % 251);
    asio::write(peer, asio::buffer(in));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == in.size(); }));
    EXPECT_TRUE(received == in) << "bytes arrived out of order or overwritten";
    peer.close();
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "close");
    EXPECT_FALSE(socket->connected());
}

TEST_F(TcpSocketTest, ClosingItselfAnnouncesNothingAndCanConnectAgain) {
    connectAndAccept();
    socket->close();
    advance(50);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    // accept needs a peer socket that is not open.
    peer.close();
    socket->connect("127.0.0.1", port, 8000);
    asio::error_code ec = asio::error::would_block;
    ASSERT_TRUE(pumpUntil([&] {
        if (ec) acceptor.accept(peer, ec);
        return !ec && socket->connected();
    }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "connect"}));
}

TEST_F(TcpSocketTest, RefusedConnectIsAnIoError) {
    // The port number stays in port, but nobody listens there any more.
    acceptor.close();
    socket->connect("127.0.0.1", port, 8000);
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0].rfind("ioError:connect failed", 0), 0u) << events[0];
}

// A listener that never accepts, its queue full: the connect neither completes
// nor fails by itself, and the time-out ends it as an I/O error.
TEST_F(TcpSocketTest, AConnectThatNeverCompletesTimesOutAsAnIoError) {
    acceptor.close();
    acceptor.open(asio::ip::tcp::v4());
    acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
    acceptor.listen(0);
    port = acceptor.local_endpoint().port();
    // The one connection the queue holds; the kernel drops the next one's SYN.
    asio::ip::tcp::socket filler(io);
    filler.connect({asio::ip::make_address("127.0.0.1"), port});
    socket->connect("127.0.0.1", port, 3000);
    advance(2999);
    // The streamed events[0] is evaluated only when the check fails, so the empty vector is not
    // indexed on success.
    EXPECT_TRUE(events.empty()) << events[0];
    EXPECT_FALSE(socket->connected());
    advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"ioError:connect timed out"});
    EXPECT_FALSE(socket->connected());
    advance(5000);
    EXPECT_EQ(events.size(), 1u) << "the abandoned connect reports nothing later";
}

TEST_F(TcpSocketTest, HandlerMayDestroyTheSocket) {
    connectAndAccept();
    // Drops the last owner while the socket's own read code is still on the stack; that code must
    // not touch the object once the handler returns.
    socket->setHandlers({nullptr, [this](std::span<const uint8_t>) { socket.reset(); }, nullptr, nullptr, nullptr});
    std::vector<uint8_t> in(10, 1);
    asio::write(peer, asio::buffer(in));
    ASSERT_TRUE(pumpUntil([&] { return socket == nullptr; }));
    // Further turns give work left over from the destroyed socket a chance to run.
    advance(10);
}
