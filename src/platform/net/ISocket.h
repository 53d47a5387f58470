#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zentrove::platform {

// A stream socket as the client's protocol layer sees it: connect, write,
// close, and events for connect, data arrival, close by the peer and I/O
// errors. Closing it yourself raises no close event.
class ISocket {
public:
    struct Handlers {
        std::function<void()> onConnect;
        std::function<void(std::span<const uint8_t>)> onData;
        std::function<void()> onClose;
        std::function<void(const std::string&)> onIoError;
        std::function<void(size_t)> onOutputProgress;
    };
    virtual ~ISocket() = default;
    virtual void setHandlers(Handlers handlers) = 0;
    // Connects (closing any earlier connection first); a connect that does
    // not complete within timeoutMs ends with an I/O error.
    virtual void connect(const std::string& host, uint16_t port, double timeoutMs) = 0;
    virtual bool connected() const = 0;
    virtual void write(std::span<const uint8_t> bytes) = 0;
    virtual void flush() = 0;
    virtual void close() = 0;
};

}  // namespace zentrove::platform
