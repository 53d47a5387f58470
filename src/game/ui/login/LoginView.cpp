/*
 * Runs the login screen from the channel login to the game's own token. A login click, or a stored
 * token at opening, starts the channel login, whose result comes back over the event bus. Its user
 * fields are sent to the current server's auth address, and a granted reply stores uid and token
 * and moves on to the connection. The server picker changes which server that is, so the address
 * is worked out only when the channel login has succeeded.
 */
#include "game/ui/login/LoginView.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/ui/common/MessageBox.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {
DisplayObject* part(const platform::display::DisplayObjectPtr& mc, const std::string& name) {
    // The container check must come before the cast. The raw pointer is borrowed: the clip keeps
    // the child alive.
    if (!mc || !mc->isContainer()) return nullptr;
    auto child = static_cast<DisplayObjectContainer&>(*mc).getChildByName(name);
    return child.get();
}

void fillText(const platform::display::DisplayObjectPtr& mc, const std::string& name, const std::string& text) {
    // A missing or differently typed field is only logged, so the rest of the screen still gets
    // its texts.
    if (auto* tf = dynamic_cast<TextField*>(part(mc, name))) CFontUtils::setEmbeddedFonts(*tf, text);
    else CToolLog::o().debug("LoginView: no text field " + name);
}

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }
}  // namespace

LoginView::LoginView(platform::display::DisplayObjectPtr mc) : QCpuLayer("LoginView"), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
}

void LoginView::onInitialize() {
    QCpuLayer::onInitialize();
    fillText(_mc, "versionTxt", "版本号:" + CUpdateManager::getApplicationVersionNumber());
    _showServerName();
    // These parts are optional: one the clip lacks is passed over.
    for (const char* hidden : {"alertBox", "loginInByWeiboButton", "loginInByQQButton"}) {
        if (auto* p = part(_mc, hidden)) p->setVisible(false);
    }
    // Wired before the layer hands out the click sounds, so both buttons get one.
    _onLoginClick = platform::listener([this] { login(); });
    _onChangeClick = platform::listener([this] { changeServer(); });
    if (auto* b = part(_mc, "loginInByMobileButton")) b->addEventListener(MouseEvent::CLICK, _onLoginClick);
    if (auto* b = part(_mc, "changeServerButton")) b->addEventListener(MouseEvent::CLICK, _onChangeClick);

    auto& bus = CEventBus::sharedBus();
    // The guard wraps the handler because it uses this view; the failure listener below captures
    // nothing and needs none.
    _busListening.listen(bus, CEventConsts::KEvent_Darura_LoginSuccess, [fn = _guard.wrap([this](const Json& user) {
                             _onLoginSuccess(user);
                         })](platform::Event& e) mutable { fn(e.data()); });
    // A failed channel login leaves the player on this screen; the listener has lifted the overlay.
    _busListening.listen(bus, CEventConsts::KEvent_Darura_LoginFailed, [](platform::Event& e) {
        CToolLog::o().debug("LoginView: channel login failed: " +
                            (e.data().is_string() ? e.data().get<std::string>() : e.data().dump()));
    });

    // Only the token decides: an uid is read as "0" when none is stored.
    if (CApplicationConfig::CHANID == CApplicationConfig::CHANID_ANZHI || !AuthManager::getToken().is_null()) login();
}

void LoginView::onDispose() {
    // The guard is reset first, so a token reply or a server pick that arrives later no longer
    // calls into this view. The subscriptions and the data lent to the picker are released after
    // that.
    _guard.reset();
    _busListening.clear();
    _pickHandle.reset();
    _pickRows.reset();
    QCpuLayer::onDispose();
}

void LoginView::_showServerName() {
    const auto row = ServerManager::getCurrentServer();
    // With no current server the field is blanked rather than left with its old name.
    fillText(_mc, "serverNameText", row.is_object() ? TableValue::text(TableValue::cell(row, "servername")) : "");
}

// Reached by the button and, with a stored token, straight from initialization. The overlay goes
// up before the channel is called, so it is already there if the answer comes at once.
void LoginView::login() {
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG", {{"type", "mobile"}});
    CEngine::enterModule("CModuleNetworkLoading");
    // The channel's screens take the focus now: no reminders while they hold it.
    CModuleLocalNotification::SWITCH_ACITIVITY = true;
    GameProxy::getInstance().login();
}

// An empty result means there is no address to ask, which is the case for a row that is no object
// or has no host. A missing port does not count as that; it is written as 0.
std::string LoginView::tokenUrl(const Json& row) {
    if (!row.is_object()) return "";
    const std::string host = TableValue::text(TableValue::cell(row, "authhost"));
    if (host.empty()) return "";
    const int port = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(row, "authport"), 0));
    std::string url = "http://";
    url.append(host).append(":").append(std::to_string(port)).append(TOKEN_PATH);
    return url;
}

void LoginView::_onLoginSuccess(const Json& user) {
    // Every field is sent as text: an absent one becomes an empty string, a string is taken as it
    // is, and a number such as 42 becomes "42".
    auto field = [&user](const char* key) {
        if (!user.is_object() || !user.contains(key)) return std::string();
        const auto& v = user[key];
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    const Json fields = {{"channelID", field("channelID")},
                         {"channelUserID", field("channelUserID")},
                         {"token", field("token")},
                         {"userID", field("userID")},
                         {"username", field("username")},
                         {"productCode", field("productCode")},
                         {"version", CUpdateManager::getApplicationVersionNumber()}};
    const std::string url = tokenUrl(ServerManager::getCurrentServer());
    // Entered here for the token request; _onTokenReply lifts the overlay again when the login
    // fails.
    CEngine::enterModule("CModuleNetworkLoading");
    if (url.empty()) {
        // A server row without an auth address is no server to log in to.
        CToolLog::o().warn(std::string("LoginView: the current server has no auth address"));
        // A made-up network error goes through the normal reply path, so the overlay is lifted and
        // the connection message shown without a second copy of that code.
        _onTokenReply({{"errcode", CHttpRemoteCall::ERROR_NETWORKERROR}});
        return;
    }
    CHttpRemoteCall::request(url, fields, _guard.wrap([this](const Json& reply) { _onTokenReply(reply); }));
}

bool LoginView::takeTokenReply(const Json& reply) {
    // A reply without the game's token gives nothing to connect with: it fails like a refusal.
    const bool granted = reply.is_object() && !NetWorkCheckUtil::checkObjectData(reply) &&
                         !TableValue::text(TableValue::cell(reply, "token")).empty();
    // Uid and token are stored together, and only for a granted reply, so a refusal leaves the
    // stored pair as it was. A reply without a uid stores null for it.
    if (granted) AuthManager::setUidAndToken(reply.value("uid", Json()), reply.value("token", Json()));
    return granted;
}

void LoginView::_onTokenReply(const Json& reply) {
    if (takeTokenReply(reply)) {
        // The overlay stays up for the connection.
        CEngine::enterModule("CModuleConnectServer");
        return;
    }
    // Lifted before the message box opens, whichever message follows.
    CEngine::exitModule("CModuleNetworkLoading");
    const Json code = reply.is_object() ? reply.value("errcode", Json()) : Json();
    // The type is checked first, because reading a code that is no number as a double would throw.
    if (code.is_number() && code.get<double>() == CHttpRemoteCall::ERROR_NETWORKERROR) {
        MessageBox::popWithData(lang("LOGIN_CONNECT_FAIL"));
        return;
    }
    std::string msg;
    if (reply.is_object() && reply.contains("errmsg")) msg = TableValue::text(reply["errmsg"]);
    // The server's own message comes first; this text stands in only when the reply has none.
    if (msg.empty()) msg = lang("LOGIN_USER_NOTEXIST");
    MessageBox::popWithData(msg);
}

void LoginView::changeServer() {
    const auto rows = ServerManager::getOfferedServers();
    const auto current = ServerManager::getCurrentServer();
    // Without a current server this id is empty. Both sides of the comparison below go through
    // TableValue::text, so they are compared in the same form.
    const std::string currentId = current.is_object() ? TableValue::text(TableValue::cell(current, "serverid")) : "";
    _pickRows = std::make_shared<Json>(Json::array());
    for (const auto& row : rows) {
        const std::string id = TableValue::text(TableValue::cell(row, "serverid"));
        _pickRows->push_back({{"text", TableValue::text(TableValue::cell(row, "servername"))},
                              {"serverid", id},
                              {"isSelected", id == currentId}});
    }
    // Rows and callback are kept in members because the selector works with them after this method
    // has returned. Opening the picker again replaces both.
    _pickHandle = ParamRef::callback(_guard.wrap([this](const Json& item) { _onServerPicked(item); }));
    CEngine::enterModule("CModuleScrollSelector",
                         {{"data", ParamRef::ref(_pickRows)}, {"callback", ParamRef::ref(_pickHandle)}});
}

void LoginView::_onServerPicked(const Json& item) {
    // A pick without a server id changes nothing, so the current server stays.
    if (!item.is_object() || !item.contains("serverid")) return;
    // Saved before the name is drawn, since _showServerName reads the current server again. The
    // next token request uses the new server for the same reason.
    ServerManager::saveCurrentServer(item["serverid"]);
    _showServerName();
}

}  // namespace zentrove
