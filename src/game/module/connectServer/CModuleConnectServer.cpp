#include "game/module/connectServer/CModuleConnectServer.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/module/login/CModuleLogin.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

namespace {

void log(const std::string& line) { CToolLog::o().debug("[CModuleConnectServer] " + line); }

std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }

// The server's "errmsg" as a text; anything else counts as none.
std::string errmsgOf(const Json& reply) {
    if (!reply.is_object()) return "";
    auto it = reply.find("errmsg");
    return it != reply.end() && it->is_string() ? it->get<std::string>() : "";
}

int errcodeOf(const Json& reply) {
    if (!reply.is_object()) return 0;
    auto it = reply.find("errcode");
    if (it == reply.end()) return 0;
    return TableValue::wholeInt(TableValue::numberOr(*it, -1));
}

// A port from a number or a text of digits; 0 when it is neither or out of range.
int portOf(const Json& cell) {
    const auto n = TableValue::number(cell);
    if (!n || *n < 1 || *n > 65535 || *n != static_cast<double>(static_cast<int>(*n))) return 0;
    return static_cast<int>(*n);
}

}  // namespace

CModuleConnectServer::CModuleConnectServer() : CModuleBase(NAME) {
    _http = [](const std::string& url, const Json& params, HttpCallback callback) {
        CHttpRemoteCall::request(url, params, std::move(callback));
    };
}

CModuleConnectServer::~CModuleConnectServer() {
    _guard.reset();
    if (_listening) {
        for (auto& [type, l] : _listeners) CEventBus::sharedBus().removeEventListener(type, l);
    }
}

void CModuleConnectServer::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    listen();
    connect();
}

void CModuleConnectServer::onExit(const Params& params) {
    // At login the overlay stays up for role creation, which takes it down.
    if (inGame()) {
        overlayDown();
    } else {
        _overlayHeld = false;
    }
    endAttempt();
    CModuleBase::onExit(params);
}

void CModuleConnectServer::listen() {
    if (_listening) return;
    _listening = true;
    auto on = [this](const char* type, void (CModuleConnectServer::*fn)()) {
        auto guarded = _guard.wrap([this, fn] { (this->*fn)(); });
        auto l = platform::listener([guarded]() mutable { guarded(); });
        _listeners.emplace_back(type, l);
        CEventBus::sharedBus().addEventListener(type, l);
    };
    on(CRemoteCallEvent::CLOSED, &CModuleConnectServer::onClosed);
    on(CRemoteCallEvent::KICKED, &CModuleConnectServer::onKicked);
    on(CRemoteCallEvent::CONNECT_ERROR, &CModuleConnectServer::onConnectionFailure);
    on(CEventConsts::KActivate, &CModuleConnectServer::onActivate);
}

bool CModuleConnectServer::inGame() const {
    return CEngine::sharedEngine().stateManager().currentStateName() != STATE_NOT_LOGIN;
}

void CModuleConnectServer::overlayUp() {
    if (_overlayHeld) return;
    _overlayHeld = true;
    CEngine::enterModule(LOADING);
}

void CModuleConnectServer::overlayDown() {
    if (!_overlayHeld) return;
    _overlayHeld = false;
    CEngine::exitModule(LOADING);
}

void CModuleConnectServer::connect() {
    // A box of an earlier failure does not stay over the new attempt.
    removeErrorBox();
    const uint64_t attempt = _attempt = ++_lastAttempt;
    overlayUp();
    const Json server = ServerManager::getCurrentServer();
    const std::string host = TableValue::text(TableValue::cell(server, "gatehost"));
    const int port = portOf(TableValue::cell(server, "gateport"));
    std::string url = "http://";
    url.append(host).append(":").append(std::to_string(port)).append(GATE_PATH);
    const std::string uid = AuthManager::getUid();
    log("gate query " + url + " uid " + uid + " (attempt " + std::to_string(attempt) + ")");
    _http(url, Json{{"uid", uid}}, _guard.wrap([this, attempt](const Json& reply) { onGateReply(attempt, reply); }));
}

void CModuleConnectServer::onGateReply(uint64_t attempt, const Json& reply) {
    if (!isCurrent(attempt)) {
        log("gate reply of a past attempt dropped");
        return;
    }
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        if (errcodeOf(reply) == CHttpRemoteCall::ERROR_NETWORKERROR) {
            onConnectionFailure();
        } else {
            showVerificationError(errmsgOf(reply));
        }
        return;
    }
    // A body that is not JSON, or one without a usable address, is no answer of the gate.
    const int port = reply.is_object() ? portOf(TableValue::cell(reply, "port")) : 0;
    const std::string host = reply.is_object() ? TableValue::text(TableValue::cell(reply, "host")) : "";
    if (host.empty() || port == 0) {
        CToolLog::o().warn("[CModuleConnectServer] unusable gate reply: " +
                           reply.dump(-1, ' ', false, Json::error_handler_t::replace));
        onConnectionFailure();
        return;
    }
    auto& call = CRemoteCall::o();
    // The call layer keeps one socket: whatever is still open or opening is replaced.
    if (call.state() != CRemoteCall::STATE_DISCONNECT) call.disconnect();
    log("connector " + host + ":" + std::to_string(port));
    call.init(host, port, "", _guard.wrap([this, attempt] { onHandshake(attempt); }));
}

void CModuleConnectServer::onHandshake(uint64_t attempt) {
    if (!isCurrent(attempt)) {
        log("handshake of a past attempt dropped");
        return;
    }
    const Json msg = {{"token", AuthManager::getToken()},
                      {"version", CUpdateManager::getApplicationVersionNumber()},
                      {"channel", CApplicationConfig::CHANID}};
    CRemoteCall::o().request(ROUTE_ENTER, msg,
                             _guard.wrap([this, attempt](const Json& reply) { onEntryReply(attempt, reply); }));
}

void CModuleConnectServer::onEntryReply(uint64_t attempt, const Json& reply) {
    if (!isCurrent(attempt)) {
        // E.g. the 202 of an entry whose socket closed: the close already started what follows.
        log("entry reply of a past attempt dropped: " + reply.dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        showVerificationError(errmsgOf(reply), errcodeOf(reply) == ERRCODE_INVALID_TOKEN);
        return;
    }
    const bool atLogin = !inGame();
    AuthManager::setUid(reply.is_object() ? TableValue::cell(reply, "uid") : Json(nullptr));
    CEngine::exitModule(NAME);
    _failCount = 0;
    _kicked = false;
    if (atLogin) {
        CEngine::changeState(STATE_INIT_ROLE);
    } else {
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    }
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
}

void CModuleConnectServer::onConnectionFailure() {
    ++_failCount;
    log("connection failure " + std::to_string(_failCount));
    if (_failCount == 1) {
        connect();
    } else {
        showConnectionErrorBox();
    }
}

void CModuleConnectServer::onClosed() {
    ++_failCount;
    log("closed, failure " + std::to_string(_failCount));
    if (_failCount == 1 && !_kicked) {
        connect();
    } else {
        showConnectionErrorBox();
    }
}

void CModuleConnectServer::onKicked() {
    log("kicked");
    _kicked = true;
    showConnectionErrorBox();
}

void CModuleConnectServer::onActivate() {
    // A refused token would only be refused again: that box waits for the player's way back to login.
    if (_kicked || !_errorBox || !inGame() || _errorBoxToLogin) return;
    log("activated with the error box up: connecting again");
    connect();
}

void CModuleConnectServer::showConnectionErrorBox() {
    const bool game = inGame();
    showErrorBox(lang(game ? "LOGIN_CONNECT_FAIL_RECONNECT" : "LOGIN_CONNECT_FAIL"), [this] { connect(); });
}

void CModuleConnectServer::showVerificationError(const std::string& text, bool backToLogin) {
    const std::string shown = text.empty() ? lang("LOGIN_INVALIDATE") : text;
    if (backToLogin) {
        // The stored token is no longer good: connecting with it again would fail for ever.
        showErrorBox(shown, [] { CModuleLogin::returnToLogin(); });
        _errorBoxToLogin = _errorBox != nullptr;
    } else {
        showErrorBox(shown, [this] { connect(); });
    }
}

void CModuleConnectServer::showErrorBox(const std::string& text, std::function<void()> onCloseInGame) {
    // The attempt ends here: nothing it still gets may act behind the box.
    endAttempt();
    // Every wait goes, not only this module's: at login the login's own wait
    // was handed over with the connect, and the player must reach the screen.
    _overlayHeld = false;
    CEngine::exitModule(LOADING, Json{{"all", true}});
    removeErrorBox();
    const bool game = inGame();
    log("error box: " + text);
    // Weak: the box holds this callback.
    auto shown = std::make_shared<std::weak_ptr<MessageBox>>();
    auto popping = std::make_shared<bool>(true);
    auto onClose = _guard.wrap([this, game, shown, popping, onCloseInGame = std::move(onCloseInGame)] {
        // Only the box still shown speaks for this module (an empty text closes at once).
        if (!*popping) {
            auto box = shown->lock();
            if (!box || _errorBox != box) return;
        }
        _errorBox = nullptr;
        if (game && onCloseInGame) onCloseInGame();
    });
    auto box = MessageBox::popWithData(text, onClose);
    *popping = false;
    *shown = box;
    if (box) _errorBox = box;
}

void CModuleConnectServer::removeErrorBox() {
    _errorBoxToLogin = false;
    if (auto box = std::exchange(_errorBox, nullptr)) box->removeFromParent(true);
}

}  // namespace zentrove
