#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/protocol/ByteInput.h"
#include "engine/protocol/IMessage.h"
#include "engine/protocol/IPackage.h"
#include "engine/protocol/IRemoteTransport.h"
#include "engine/protocol/Request.h"
#include "platform/OwnedTimers.h"
#include "platform/net/ISocket.h"

namespace zentrove {

// The client end of the Pomelo protocol over one socket: handshake, answered
// heartbeats, a receive time-out, requests matched to responses by id, and
// pushes fired as events named by their route.
class Pomelo : public IRemoteTransport {
public:
    using SocketFactory = std::function<std::unique_ptr<platform::ISocket>()>;

    // Interval used when a handshake gives none, so a silent server is still noticed.
    static constexpr int DEFAULT_HEARTBEAT = 30;
    // Longest interval taken from a handshake (a day).
    static constexpr int MAX_HEARTBEAT = 86400;

    // The shared client, made on first call.
    static Pomelo& getIns();
    // Drops the shared client; for a fresh start in tests.
    static void destroyShared();
    // How clients made from now on get their socket (TCP unless changed).
    static void setSocketFactory(SocketFactory factory);

    explicit Pomelo(bool useWeakReference = false, SocketFactory factory = nullptr);
    ~Pomelo() override;

    void init(const std::string& host, int port, const Json& user = nullptr, HandshakeFn callback = nullptr,
              double timeout = 8000) override;
    int request(const std::string& route, const Json& msg, ReplyFn callback = nullptr) override;
    void notify(const std::string& route, const Json& msg) override;
    void removeRequest(int requestID) override;
    void disconnect(bool dispatchCloseEvent = false) override;

    void on(const std::string& route, const platform::Listener& callback);
    void removeListener(const std::string& route, const platform::Listener& callback);
    void beat();
    void destroy();

    IMessage& message() { return *_message; }
    void setMessage(std::unique_ptr<IMessage> message);

    // The handshake object sent to the server.
    static Json info(const Json& user);

    int heartbeat = 0;
    const std::map<int, Request>& requests() const { return _requests; }
    bool hasPackageInProgress() const { return _pkg.has_value(); }

    // Hands an error text to the error reporter after the current handler has returned.
    void _sendErrorReport(const std::string& error);

private:
    void onConnect();
    void onData(std::span<const uint8_t> bytes);
    void onClose();
    void onIoError(const std::string& why);
    void handlePackage(const PackageRecord& pkg);
    void handleHandshake(const Bytes& body);
    void handleData(const Bytes& body);
    // False when the message cannot be encoded; then nothing is sent.
    bool send(unsigned id, const std::string& route, const Json& msg);
    void sendPackage(int type, const Bytes* body = nullptr);
    void restartReceiveTimeout();
    void clearReceiveTimeout();
    void clearHeartbeat();
    // Bumps the connection count and drops its half-read bytes and timers.
    void endConnection();
    void fire(const std::string& type, const Json& message = nullptr);

    bool _useWeakReference;
    SocketFactory _factory;
    std::unique_ptr<platform::ISocket> _socket;
    std::unique_ptr<IPackage> _package;
    std::unique_ptr<IMessage> _message;
    std::map<int, Request> _requests;
    int _reqId = 0;
    HandshakeFn _handshake;
    Json _user;
    platform::TimerId _hb = 0;
    platform::TimerId _clientHeartBeatTimeout = 0;
    ByteInput _input;
    std::optional<PackageRecord> _pkg;
    double _connectTimeout = 8000;
    uint64_t _connection = 0;  // bumped on connect and close: stops reading bytes of an old connection
    std::vector<std::pair<std::string, platform::Listener>> _routesAndCallbacks;
    // The heartbeat timers, and the guard of the socket's handlers.
    platform::OwnedTimers _timers{platform::OwnedTimers::Base::Network};
};

}  // namespace zentrove
