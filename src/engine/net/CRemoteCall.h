#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/protocol/IRemoteTransport.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Timers.h"

namespace zentrove {

// The one door to the game server: every request is answered exactly once
// (by the server, or with 201 not connected, 202 connection lost, 203 time-out),
// notifies go out only while connected, pushes reach listeners by route, and
// connection changes are announced on the bus. A connect whose handshake reply
// has not come within the request time-out is a failed connection ("connect_error").
class CRemoteCall {
public:
    static constexpr const char* STATE_DISCONNECT = "disconnect";
    static constexpr const char* STATE_CONNECTING = "connecting";
    static constexpr const char* STATE_CONNECTED = "connected";
    static constexpr int ERROR_NOTCONNECT = 201;
    static constexpr int ERROR_NETWORKERROR = 202;
    static constexpr int ERROR_TIMEOUT = 203;
    static constexpr double REQUEST_TIMEOUT_MS = 15000;

    using Action = std::function<void(const Json& reply)>;
    // A push listener; removing one needs the same object.
    using PushAction = std::shared_ptr<std::function<void(const Json& body)>>;
    template <class F>
    static PushAction pushAction(F fn) {
        return std::make_shared<std::function<void(const Json&)>>(std::move(fn));
    }

    // The instance over the shared socket client, made on first use.
    static CRemoteCall& o();
    // Replaces the instance, e.g. by one over a scripted server.
    static void setInstance(std::unique_ptr<CRemoteCall> instance);
    static void destroyInstance();

    explicit CRemoteCall(IRemoteTransport& transport);
    ~CRemoteCall();
    CRemoteCall(const CRemoteCall&) = delete;
    CRemoteCall& operator=(const CRemoteCall&) = delete;

    void init(const std::string& host, int port, const std::string& policyUrl = "",
              std::function<void()> action = nullptr, std::function<void()> onError = nullptr);
    void disconnect(bool dispatchCloseEvent = false);
    void request(const std::string& route, const Json& message, Action action);
    void notify(const std::string& route, const Json& msg);
    void addEventListener(const std::string& eventName, const PushAction& action);
    void removeEventListener(const std::string& eventName, const PushAction& action);
    bool isConnected() const { return _state == STATE_CONNECTED; }
    const std::string& state() const { return _state; }
    void setState(std::string state) { _state = std::move(state); }
    size_t waitingCount() const { return _waiting.size(); }

private:
    struct Waiting {
        int id = 0;
        Action action;
        platform::TimerId timer = 0;
    };
    struct Registration {
        PushAction action;
        platform::Listener delegate;
        std::string name;
    };

    void complete(uint64_t seq, const Json& reply, bool fromServer);
    void clearTimer(Waiting& w);
    // Stops waiting: no time-out, and a late reply finds no pending request.
    void giveUp(Waiting& w);
    void failAll(int errcode);
    void onConnectionLost(const char* busEvent);
    void announce(const char* busEvent);
    void stopHandshakeWait();

    IRemoteTransport& _transport;
    std::string _state = STATE_DISCONNECT;
    std::map<uint64_t, Waiting> _waiting;  // in the order the requests were made
    uint64_t _seq = 0;
    std::vector<Registration> _eventArray;
    platform::Listener _onClose, _onIoError, _onKicked;
    uint64_t _connectAttempt = 0;
    platform::TimerId _handshakeTimer = 0;
    platform::OwnedTimers _timers{platform::OwnedTimers::Base::Network};  // the handshake's time limit
    platform::Guard _guard;
};

}  // namespace zentrove
