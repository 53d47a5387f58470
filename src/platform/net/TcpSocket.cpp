/*
 * Runs one TCP connection at a time on a private io_context that is drained from the runtime's I/O
 * phase. TcpSocket forwards to a shared Impl; connect() resolves, connects and then keeps one read
 * outstanding, while write() only queues and flush() starts sending. Completions hold the Impl
 * weakly and carry the generation they were started under, so those of a closed or replaced
 * connection do nothing. Every ending, whether asked for, failed or caused by the peer, goes
 * through reset().
 */
#include "platform/net/TcpSocket.h"

#include <asio.hpp>

#include <deque>
#include <vector>

#include "platform/Runtime.h"
#include "platform/net/IoPhaseHook.h"

namespace zentrove::platform {

struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
    // Declared before the resolver and socket, which use it and so must be destroyed first.
    asio::io_context io;
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::socket socket{io};
    Handlers handlers;
    IoPhaseHook ioHook;
    TimerId connectTimer = 0;
    bool isConnected = false;
    bool writing = false;
    // Bumped on every connect and close: completions of an older attempt are ignored.
    uint64_t generation = 0;
    std::deque<std::vector<uint8_t>> pending;
    std::array<uint8_t, 65536> readBuf{};

    void poll() {
        // Holds the Impl until io.poll() returns, even if a completion lets go of the last outside
        // reference.
        auto keep = shared_from_this();
        // An io_context that runs out of work stops, and poll() would then return at once in later
        // rounds.
        io.restart();
        io.poll();
    }

    void cancelTimer() {
        Runtime* runtime = ioHook.runtime();
        if (connectTimer && runtime && Runtime::current() == runtime) runtime->networkTimers().clearTimer(connectTimer);
        connectTimer = 0;
    }

    void reset() {
        // Goes first: cancelling and closing below make outstanding operations complete with an
        // error, which the changed generation keeps from being reported.
        ++generation;
        cancelTimer();
        asio::error_code ec;
        resolver.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        socket.close(ec);
        isConnected = false;
        writing = false;
        pending.clear();
    }

    void fail(const std::string& why) {
        // The state is cleared before the handler runs, so a handler that calls connect() again
        // does not have its new attempt reset.
        reset();
        if (handlers.onIoError) handlers.onIoError(why);
    }

    void peerClosed() {
        reset();
        if (handlers.onClose) handlers.onClose();
    }

    void connect(const std::string& host, uint16_t port, double timeoutMs) {
        reset();
        ioHook.attach(shared_from_this());
        Runtime* runtime = ioHook.runtime();
        // Read after reset(), which has just changed it; every completion of this attempt compares
        // against this value.
        const uint64_t gen = generation;
        std::weak_ptr<Impl> weak = shared_from_this();
        // The limit covers resolving and connecting together. With no runtime, or a timeout of 0
        // or less, there is none.
        if (runtime && timeoutMs > 0) {
            connectTimer = runtime->networkTimers().setTimeout(timeoutMs, [weak, gen] {
                auto self = weak.lock();
                if (!self || self->generation != gen || self->isConnected) return;
                // This timer has fired, so reset() must not try to clear it.
                self->connectTimer = 0;
                self->fail("connect timed out");
            });
        }
        resolver.async_resolve(host, std::to_string(port),
                               [weak, gen](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
                                   auto self = weak.lock();
                                   if (!self || self->generation != gen) return;
                                   if (ec) return self->fail("resolve failed: " + ec.message());
                                   asio::async_connect(
                                       self->socket, results,
                                       [weak, gen](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                                           auto s = weak.lock();
                                           if (!s || s->generation != gen) return;
                                           if (ec2) return s->fail("connect failed: " + ec2.message());
                                           s->connected();
                                       });
                               });
    }

    void connected() {
        cancelTimer();
        isConnected = true;
        asio::error_code ec;
        socket.set_option(asio::ip::tcp::no_delay(true), ec);
        // Started before onConnect: if that handler closes or reconnects, this read belongs to the
        // old generation and is ignored, whereas one started afterwards would carry the new one.
        startRead();
        if (handlers.onConnect) handlers.onConnect();
    }

    void startRead() {
        std::weak_ptr<Impl> weak = shared_from_this();
        const uint64_t gen = generation;
        socket.async_read_some(asio::buffer(readBuf), [weak, gen](const asio::error_code& ec, size_t n) {
            auto self = weak.lock();
            if (!self || self->generation != gen) return;
            // An orderly end and a reset by the peer both count as a close; other read errors go
            // to onIoError.
            if (ec == asio::error::eof || ec == asio::error::connection_reset) return self->peerClosed();
            if (ec) return self->fail("read failed: " + ec.message());
            // Hand the bytes over before reading on: starting a read may fill the
            // buffer at once. The handler may close or reconnect; then this read chain ends.
            if (self->handlers.onData) self->handlers.onData(std::span<const uint8_t>(self->readBuf.data(), n));
            if (self->generation == gen) self->startRead();
        });
    }

    void startWrite() {
        // One block is in flight at a time, which keeps the bytes of separate writes in order.
        if (writing || pending.empty() || !isConnected) return;
        writing = true;
        std::weak_ptr<Impl> weak = shared_from_this();
        const uint64_t gen = generation;
        // The block stays at the front of pending until it is sent, because the buffer only points
        // into it. Appending to a deque does not move its elements, so write() may queue more
        // meanwhile.
        asio::async_write(socket, asio::buffer(pending.front()), [weak, gen](const asio::error_code& ec, size_t n) {
            auto self = weak.lock();
            if (!self || self->generation != gen) return;
            self->writing = false;
            if (ec) return self->fail("write failed: " + ec.message());
            self->pending.pop_front();
            if (self->handlers.onOutputProgress) self->handlers.onOutputProgress(n);
            // Goes on until the queue is empty, including blocks queued since the flush. If the
            // progress handler closed the socket, the guard in startWrite() ends the chain.
            self->startWrite();
        });
    }
};

TcpSocket::TcpSocket() : _impl(std::make_shared<Impl>()) {}

TcpSocket::~TcpSocket() {
    // Cleared first, so a completion that still finds the Impl alive cannot call into the former
    // owner.
    _impl->handlers = {};
    _impl->reset();
    _impl->ioHook.detach();
}

void TcpSocket::setHandlers(Handlers handlers) { _impl->handlers = std::move(handlers); }

void TcpSocket::connect(const std::string& host, uint16_t port, double timeoutMs) {
    _impl->connect(host, port, timeoutMs);
}

bool TcpSocket::connected() const { return _impl->isConnected; }

void TcpSocket::write(std::span<const uint8_t> bytes) {
    // Bytes written before the connection is up are dropped, not kept for later.
    if (!_impl->isConnected || bytes.empty()) return;
    _impl->pending.emplace_back(bytes.begin(), bytes.end());
}

void TcpSocket::flush() { _impl->startWrite(); }

void TcpSocket::close() { _impl->reset(); }

}  // namespace zentrove::platform
