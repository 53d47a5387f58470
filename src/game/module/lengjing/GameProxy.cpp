/*
 * Calls are forwarded to the channel SDK of the current runtime, and its answers are turned into
 * calls on the game's own callback objects. The proxy is made on first use, but the SDK is looked
 * up again for each call, so no pointer to it outlives a runtime. Without one, pay reports a
 * failure to its callback and getMetaDataConfig gives an empty string.
 */
#include "game/module/lengjing/GameProxy.h"

#include "engine/utils/CToolLog.h"
#include "platform/ChannelSdk.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
std::unique_ptr<GameProxy>& slot() {
    static std::unique_ptr<GameProxy> proxy;
    return proxy;
}
}  // namespace

GameProxy& GameProxy::getInstance() {
    auto& s = slot();
    // The constructor is private, so std::make_unique could not be used here.
    if (!s) s.reset(new GameProxy());
    return *s;
}

// References from earlier getInstance calls are invalid after this; the next call makes a new
// proxy without a listener.
void GameProxy::reset() { slot().reset(); }

platform::ChannelSdk* GameProxy::sdk() {
    auto* rt = platform::Runtime::current();
    if (!rt) {
        CToolLog::o().warn(std::string("[GameProxy] no runtime: the channel SDK is absent"));
        return nullptr;
    }
    return &rt->channelSdk();
}

void GameProxy::init() {
    if (auto* s = sdk()) s->init();
}

void GameProxy::setuserListener(std::shared_ptr<XMUserListener> listener) {
    // Stored before the SDK check, so userListener gives it even without a runtime. The SDK
    // callbacks hold it only weakly, so this member is what keeps it alive, and a replaced
    // listener held nowhere else hears nothing more.
    _listener = std::move(listener);
    auto* s = sdk();
    if (!s) return;
    // Weak: the SDK's answers reach the listener this proxy holds, and nothing after reset.
    std::weak_ptr<XMUserListener> weak = _listener;
    platform::ChannelSdk::UserCallbacks cb;
    cb.onLoginSuccess = [weak](const platform::ChannelUser& u) {
        if (auto l = weak.lock())
            l->onLoginSuccess(XMUser{u.userID, u.username, u.token, u.channelID, u.channelUserID, u.productCode});
    };
    cb.onLoginFailed = [weak](const std::string& reason) {
        if (auto l = weak.lock()) l->onLoginFailed(reason);
    };
    cb.onLogout = [weak] {
        if (auto l = weak.lock()) l->onLogout();
    };
    s->setUserCallbacks(std::move(cb));
}

std::string GameProxy::getMetaDataConfig(const std::string& key) const {
    auto* s = sdk();
    return s ? s->getMetaDataConfig(key) : std::string();
}

void GameProxy::login() {
    if (auto* s = sdk()) s->login();
}

void GameProxy::logout() {
    if (auto* s = sdk()) s->logout();
}

void GameProxy::pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
                    const std::string& callBackUrl, std::shared_ptr<XMPayCallback> payCallback) {
    auto* s = sdk();
    if (!s) {
        // No channel to pay with: the caller hears so rather than waiting for an answer that never comes.
        if (payCallback) payCallback->onFail("no channel SDK");
        return;
    }
    // The lambda owns the callback, so it lives as long as the SDK keeps the lambda.
    s->pay(total, unitName, count, callBackInfo, callBackUrl,
           [payCallback = std::move(payCallback)](bool ok, const std::string& info) {
               if (!payCallback) return;
               if (ok) payCallback->onSuccess(info);
               else payCallback->onFail(info);
           });
}

void GameProxy::setExtRoleData(const Json& data) {
    // Compact JSON on one line. The replace handler puts U+FFFD where a string, such as a
    // nickname, holds invalid UTF-8; the default handler would throw.
    if (auto* s = sdk()) s->setExtRoleData(data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void GameProxy::exit(std::shared_ptr<XMExitCallback> exitCallback) {
    auto* s = sdk();
    // Without a callback the SDK is not asked at all.
    if (!s || !exitCallback) return;
    s->exit([exitCallback = std::move(exitCallback)](bool channelConfirmed) {
        if (channelConfirmed) exitCallback->onChannelExitConfirmed();
        else exitCallback->onNoChanelExitProvided();
    });
}

void GameProxy::release() {
    if (auto* s = sdk()) s->release();
}

}  // namespace zentrove
