#pragma once
#include <memory>

#include "platform/net/ISocket.h"

namespace zentrove::platform {

// TCP over Asio, polled by the runtime's I/O phase: no call blocks the loop.
// Handlers run from the loop only, never after the socket is gone.
class TcpSocket final : public ISocket {
public:
    TcpSocket();
    ~TcpSocket() override;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    void setHandlers(Handlers handlers) override;
    void connect(const std::string& host, uint16_t port, double timeoutMs) override;
    bool connected() const override;
    void write(std::span<const uint8_t> bytes) override;
    void flush() override;
    void close() override;

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace zentrove::platform
