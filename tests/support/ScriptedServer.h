#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/protocol/IRemoteTransport.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove::test {

// An in-process game server at the call layer's transport: replies by route,
// pushes on demand, closes and kicks when told. Replies and the handshake
// arrive on a 0 ms timer, like bytes from a socket. Use it as
//   CRemoteCall::setInstance(std::make_unique<CRemoteCall>(server));
class ScriptedServer : public IRemoteTransport {
public:
    using Handler = std::function<Json(const Json& msg)>;

    struct Sent {
        int id;  // 0 for a notify
        std::string route;
        Json msg;
    };

    ScriptedServer();
    ~ScriptedServer() override;

    // Answers every request on the route with the handler's result.
    void onRequest(const std::string& route, Handler handler);
    void onRequest(const std::string& route, Json reply);
    // Drops the route's handler: its requests wait for reply() again.
    void holdRequests(const std::string& route) { _handlers.erase(route); }
    // The handshake reply the next init gets ({code: 200} by default); none leaves init unanswered.
    void setHandshake(std::optional<Json> reply) { _handshake = std::move(reply); }

    // Answers the oldest waiting request on the route (one without a handler); false when none waits.
    bool reply(const std::string& route, const Json& body);
    void push(const std::string& route, const Json& body);
    void close();    // the server closes the connection
    void kick();     // the server kicks the client
    void ioError();  // the connection fails

    const std::vector<Sent>& sent() const { return _sent; }
    std::vector<std::string> routesSent() const;
    // The messages sent on one route, in order.
    std::vector<Json> sentOn(const std::string& route) const;
    bool connected() const { return _connected; }
    int waitingCount() const { return static_cast<int>(_waiting.size()); }

    void init(const std::string& host, int port, const Json& user, HandshakeFn onHandshake,
              double timeoutMs = 8000) override;
    int request(const std::string& route, const Json& msg, ReplyFn callback) override;
    void notify(const std::string& route, const Json& msg) override;
    void removeRequest(int requestId) override;
    void disconnect(bool dispatchCloseEvent = false) override;

private:
    void later(std::function<void()> fn);

    std::map<std::string, Handler> _handlers;
    std::optional<Json> _handshake = Json{{"code", 200}};
    struct Waiting {
        std::string route;
        ReplyFn callback;
    };
    std::map<int, Waiting> _waiting;
    std::vector<Sent> _sent;
    int _nextId = 0;
    bool _connected = false;
    platform::Guard _guard;
};

}  // namespace zentrove::test
