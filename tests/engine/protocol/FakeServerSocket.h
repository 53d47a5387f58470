/*
 * Lets a test play the server for a protocol client without a network. FakeServer holds a State
 * and hands the client a factory; sockets made by it write into that same State, and FakeServer
 * calls the handlers stored there. Client output piles up in written until takeWritten() decodes
 * it into packages. The static builders make server bytes for send(). A test lets the client
 * connect first, then calls accept(), then send().
 */
#pragma once
// A socket whose far end is the test: it records what the client writes and
// feeds server bytes into the client's read path.
#include <memory>
#include <string>
#include <vector>

#include "engine/protocol/ByteInput.h"
#include "engine/protocol/Message.h"
#include "engine/protocol/Package.h"
#include "platform/Json.h"
#include "platform/codec/RawDeflate.h"
#include "platform/net/ISocket.h"

namespace zentrove::test {

class FakeServerSocket final : public platform::ISocket {
public:
    // Shared by the socket and the test, so the record can still be read after the client has
    // dropped its socket.
    struct State {
        Handlers handlers;
        bool connected = false;
        int connects = 0;
        int closes = 0;
        std::string host;
        uint16_t port = 0;
        Bytes written;
    };

    explicit FakeServerSocket(std::shared_ptr<State> state) : _s(std::move(state)) {}
    void setHandlers(Handlers h) override { _s->handlers = std::move(h); }
    // Only notes the attempt. The socket stays unconnected until the test calls accept(), so a
    // test can look at the state in between. The time-out is ignored.
    void connect(const std::string& host, uint16_t port, double) override {
        _s->host = host;
        _s->port = port;
        _s->connected = false;
        ++_s->connects;
    }
    bool connected() const override { return _s->connected; }
    void write(std::span<const uint8_t> b) override { _s->written.insert(_s->written.end(), b.begin(), b.end()); }
    void flush() override {}
    // Closing from the client's side does not call onClose; that handler runs only through
    // peerClose().
    void close() override {
        _s->connected = false;
        ++_s->closes;
    }

private:
    std::shared_ptr<State> _s;
};

// The server's end of the fake connection.
class FakeServer {
public:
    std::shared_ptr<FakeServerSocket::State> state = std::make_shared<FakeServerSocket::State>();

    // The lambda holds its own reference to the state. Sockets made by repeated calls share it, so
    // connects and closes add up over reconnects and the latest handlers replace the earlier ones.
    auto factory() {
        auto s = state;
        return [s]() -> std::unique_ptr<platform::ISocket> { return std::make_unique<FakeServerSocket>(s); };
    }
    void accept() {
        state->connected = true;
        if (state->handlers.onConnect) state->handlers.onConnect();
    }
    // Calls the client's handler directly, so what it does while reading is done when send()
    // returns.
    void send(const Bytes& bytes) {
        if (state->handlers.onData) state->handlers.onData(bytes);
    }
    void peerClose() {
        state->connected = false;
        if (state->handlers.onClose) state->handlers.onClose();
    }
    void ioError(const std::string& why) {
        state->connected = false;
        if (state->handlers.onIoError) state->handlers.onIoError(why);
    }

    static Bytes package(int type, const Bytes& body = {}) { return Package().encode(type, &body); }
    // The handshake reply is plain JSON text, unlike response and push bodies, which
    // deflatedJson() compresses.
    static Bytes handshake(const Json& reply) {
        std::string t = reply.dump();
        return package(Package::TYPE_HANDSHAKE, Bytes(t.begin(), t.end()));
    }
    static Bytes deflatedJson(const Json& body) {
        std::string t = body.dump();
        return platform::RawDeflate::deflate(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
    }
    static Bytes response(int id, const Json& body) { return responseRaw(id, deflatedJson(body)); }
    static Bytes responseRaw(int id, const Bytes& body) {
        Bytes m;
        m.reserve(body.size() + 3);
        m.push_back(0x04);
        // The id goes out in groups of seven bits, high group first, with 0x80 marking that
        // another byte follows. Id 200 becomes 0x81 0x48. Two bytes reach up to 16383.
        if (id > 127) m.push_back(static_cast<uint8_t>(0x80 | (id >> 7)));
        m.push_back(static_cast<uint8_t>(id & 0x7F));
        m.insert(m.end(), body.begin(), body.end());
        return package(Package::TYPE_DATA, m);
    }
    static Bytes push(const std::string& route, const Json& body) {
        Bytes b = deflatedJson(body);
        Bytes m;
        m.reserve(2 + route.size() + b.size());
        m.push_back(0x06);
        // The length takes one byte, so a route can have at most 255 bytes.
        m.push_back(static_cast<uint8_t>(route.size()));
        m.insert(m.end(), route.begin(), route.end());
        m.insert(m.end(), b.begin(), b.end());
        return package(Package::TYPE_DATA, m);
    }
    static Bytes cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    // The packages the client wrote so far (and forgets them).
    std::vector<PackageRecord> takeWritten() {
        ByteInput in(state->written);
        state->written.clear();
        std::vector<PackageRecord> out;
        Package p;
        while (in.bytesAvailable() >= 4) out.push_back(p.decode(in));
        return out;
    }
    // The request ids and routes of the data packages written so far.
    static std::vector<std::pair<int, std::string>> requestsOf(const std::vector<PackageRecord>& pkgs) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& p : pkgs) {
            if (p.type != Package::TYPE_DATA || !p.body) continue;
            const Bytes& b = *p.body;
            size_t pos = 1;
            int id = 0;
            // The three bits above the lowest hold the message type. Type 0 is a request and
            // carries an id; other types keep id 0 here.
            if (((b[0] >> 1) & 7) == 0) {
                while (b[pos] & 0x80) id = (id << 7) | (b[pos++] & 0x7F);
                id = (id << 7) | (b[pos++] & 0x7F);
            }
            size_t len = b[pos++];
            out.emplace_back(id,
                             std::string(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + len)));
        }
        return out;
    }
};

}  // namespace zentrove::test
