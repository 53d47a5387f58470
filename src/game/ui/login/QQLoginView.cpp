/*
 * Carries a QQ sign-in from the settings to a LOGIN_SUCCESSFUL event. webviewLogin builds the
 * authorise address around a fresh state and opens the page, which then hands each finished
 * address to onAddress. _state joins the two halves: an answer counts only if it brings back the
 * value the latest login sent.
 */
#include "game/ui/login/QQLoginView.h"

#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
void info(const std::string& what) { CToolLog::o().info("[QQLoginView] " + what); }

std::string setting(const char* key) {
    auto* rt = platform::Runtime::current();
    // With no runtime a key reads as empty, just like an unset one, so webviewLogin reports it as
    // not configured.
    return rt ? rt->settings().getString(key, "") : std::string();
}
}  // namespace

QQLoginView::QQLoginView(std::string appKey, std::string redirect)
    : _appKey(std::move(appKey)), _redirect(std::move(redirect)) {}

std::shared_ptr<QQLoginView> QQLoginView::fromSettings() {
    return std::make_shared<QQLoginView>(setting(SETTING_APP_KEY), setting(SETTING_REDIRECT));
}

void QQLoginView::webviewLogin(const std::shared_ptr<platform::display::Stage>& stage) {
    const std::string authorize = setting(SETTING_AUTHORIZE_PAGE);
    if (authorize.empty() || _appKey.empty() || _redirect.empty()) {
        CToolLog::o().warn(std::string("[QQLoginView] the QQ sign-in is not configured (") + SETTING_APP_KEY + ", " +
                           SETTING_REDIRECT + ", " + SETTING_AUTHORIZE_PAGE + ")");
        return;
    }
    auto state = OAuthPage::newState(_appKey);
    // _state and _pageAddress keep their earlier values here; newState has already logged the
    // failure.
    if (!state) return;
    _state = *state;
    _pageAddress = OAuthPage::address(
        authorize, {{"response_type", "code"}, {"client_id", _appKey}, {"redirect_uri", _redirect}, {"state", _state}});
    _page.open(
        stage, _pageAddress, [this](const std::string& url) { onAddress(url); }, nullptr);
}

void QQLoginView::onAddress(const std::string& url) {
    // An error page, or one that is not the redirect yet: the player may still sign in there.
    if (url.find("error") != std::string::npos) return;
    // A plain text test: while one of the four names is missing the page stays open. The values
    // are only read below.
    for (const char* key : {"code=", "openid=", "openkey=", "state="})
        if (url.find(key) == std::string::npos) return;
    const auto values = OAuthPage::queryOf(url);
    auto value = [&values](const char* key) {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const std::string code = value("code");
    // An address with "code=&openid=1&openkey=2" passes the text test but is incomplete here,
    // because its code is empty.
    const bool complete = !code.empty() && !value("openid").empty() && !value("openkey").empty();
    const bool ours = !_state.empty() && value("state") == _state;
    // Any answer ends the page; a foreign or incomplete one binds nothing.
    _page.close();
    if (!complete || !ours) {
        info(ours ? "the redirect lacks a value: nothing is signed in" : "the redirect's state is not ours: ignored");
        return;
    }
    // The open id and key are only checked for presence; listeners receive the code alone.
    QQLoginEvent e(QQLoginEvent::LOGIN_SUCCESSFUL, Json{{"code", code}});
    dispatchEvent(e);
}

}  // namespace zentrove
