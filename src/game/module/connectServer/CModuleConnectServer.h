#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class MessageBox;

// Connects to the game server after login and keeps the connection: the gate
// names the connector, the socket opens, the connector is entered with the
// login token. The first failure after a success is retried silently; later
// failures and kicks show a box (in game its close reconnects). Every reply is
// tied to the connect attempt that asked for it: an attempt that was replaced
// or gave way to a box is dead, and what still arrives for it is dropped.
class CModuleConnectServer : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleConnectServer";
    static constexpr const char* ROUTE_ENTER = "connector.entryHandler.enter";
    static constexpr const char* GATE_PATH = "/gate/queryEntry";
    static constexpr const char* LOADING = "CModuleNetworkLoading";
    static constexpr const char* STATE_NOT_LOGIN = "CStateNotLogin";
    static constexpr const char* STATE_INIT_ROLE = "CStateInitRole";
    // The connector's answer to an unknown or expired token.
    static constexpr int ERRCODE_INVALID_TOKEN = 401;

    using HttpCallback = std::function<void(const Json& reply)>;
    using HttpRequest = std::function<void(const std::string& url, const Json& params, HttpCallback callback)>;

    CModuleConnectServer();
    ~CModuleConnectServer() override;

    unsigned failureCount() const { return _failCount; }
    bool kicked() const { return _kicked; }
    // The error box this module shows now, or none.
    const std::shared_ptr<MessageBox>& errorBox() const { return _errorBox; }
    // True from the start of a connect until its success, or until a box ends it.
    bool connecting() const { return _attempt != 0; }
    // Where the gate query goes; by default CHttpRemoteCall (tests script the gate here).
    void setHttpRequest(HttpRequest request) { _http = std::move(request); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void listen();
    void connect();
    void onGateReply(uint64_t attempt, const Json& reply);
    void onHandshake(uint64_t attempt);
    void onEntryReply(uint64_t attempt, const Json& reply);

    void onConnectionFailure();
    void onClosed();
    void onKicked();
    void onActivate();

    void showConnectionErrorBox();
    // backToLogin: in game the close leads back to the login screen instead of reconnecting.
    void showVerificationError(const std::string& text, bool backToLogin = false);
    void showErrorBox(const std::string& text, std::function<void()> onCloseInGame);
    void removeErrorBox();

    // The overlay is entered at most once on this module's behalf, and left only when it was;
    // an error box takes it down whatever its depth.
    void overlayUp();
    void overlayDown();

    bool inGame() const;
    bool isCurrent(uint64_t attempt) const { return attempt != 0 && attempt == _attempt; }
    void endAttempt() { _attempt = 0; }

    unsigned _failCount = 0;
    bool _kicked = false;
    std::shared_ptr<MessageBox> _errorBox;
    // The box shown is the refused token's, whose close leads back to login.
    bool _errorBoxToLogin = false;
    // The attempt in flight (0: none); each connect takes the next number.
    uint64_t _attempt = 0;
    uint64_t _lastAttempt = 0;
    bool _overlayHeld = false;
    bool _listening = false;
    HttpRequest _http;
    std::vector<std::pair<std::string, platform::Listener>> _listeners;
    platform::Guard _guard;
};

}  // namespace zentrove
