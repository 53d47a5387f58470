#pragma once
#include <functional>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Json.h"

namespace zentrove {

// What the call layer needs of a connection to the game server: the socket
// client is one, a scripted server in tests is another. As a dispatcher it
// fires "close", "ioError" and "kicked", and one event per push, named by
// the push's route, whose data is the push body.
class IRemoteTransport : public platform::EventDispatcher {
public:
    using ReplyFn = std::function<void(const Json& body)>;
    using HandshakeFn = std::function<void(const Json& reply)>;

    // Connects and shakes hands; onHandshake receives the server's reply.
    virtual void init(const std::string& host, int port, const Json& user, HandshakeFn onHandshake,
                      double timeoutMs = 8000) = 0;
    // Gives the request id, or 0 when nothing was sent as a request.
    virtual int request(const std::string& route, const Json& msg, ReplyFn callback) = 0;
    virtual void notify(const std::string& route, const Json& msg) = 0;
    virtual void removeRequest(int requestId) = 0;
    virtual void disconnect(bool dispatchCloseEvent = false) = 0;
};

}  // namespace zentrove
