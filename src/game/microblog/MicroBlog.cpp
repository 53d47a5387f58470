/*
 * Runs the sign-in as a web page whose addresses are watched. webviewLogin makes a new state,
 * builds the authorise address and opens the page; onAddress then sees the addresses and closes
 * the page at an error or at the redirect, where the state must match the stored one before the
 * code is dispatched.
 */
#include "game/microblog/MicroBlog.h"

#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
std::string setting(const char* key) {
    auto* rt = platform::Runtime::current();
    return rt ? rt->settings().getString(key, "") : std::string();
}
}  // namespace

MicroBlog::MicroBlog(std::string consumerKey, std::string redirectUri)
    : _consumerKey(std::move(consumerKey)), _redirectUri(std::move(redirectUri)) {}

std::shared_ptr<MicroBlog> MicroBlog::fromSettings() {
    return std::make_shared<MicroBlog>(setting(SETTING_APP_KEY), setting(SETTING_REDIRECT));
}

void MicroBlog::webviewLogin(const std::shared_ptr<platform::display::Stage>& stage) {
    const std::string authorize = setting(SETTING_AUTHORIZE_PAGE);
    // With a setting missing the call ends here with a log line only; neither login event follows.
    if (authorize.empty() || _consumerKey.empty() || _redirectUri.empty()) {
        CToolLog::o().warn(std::string("[MicroBlog] the microblog sign-in is not configured (") + SETTING_APP_KEY +
                           ", " + SETTING_REDIRECT + ", " + SETTING_AUTHORIZE_PAGE + ")");
        return;
    }
    auto state = OAuthPage::newState(_consumerKey);
    if (!state) return;
    // Stored before the page opens, since onAddress compares the redirect against it.
    _state = *state;
    _pageAddress = OAuthPage::address(authorize, {{"client_id", _consumerKey},
                                                  {"state", _state},
                                                  {"display", "mobile"},
                                                  {"response_type", "code"},
                                                  {"redirect_uri", _redirectUri}});
    _page.open(
        stage, _pageAddress, [this](const std::string& url) { onAddress(url); }, nullptr);
}

void MicroBlog::onAddress(const std::string& url) {
    // Tested first because "error_code=" also contains "code=" and would otherwise pass the filter
    // below.
    if (url.find("error_code") != std::string::npos) {
        _page.close();
        dispatchEventWith(LOGIN_ERROR, false, Json{{"url", url}});
        return;
    }
    // Only the redirect address itself answers; another page that merely mentions it does not.
    if (url.rfind(_redirectUri, 0) != 0 || url.find("code=") == std::string::npos) return;
    const auto values = OAuthPage::queryOf(url);
    auto it = values.find("code");
    auto st = values.find("state");
    // An empty stored state never matches, so a redirect cannot be accepted before a sign-in has
    // made one.
    const bool ours = st != values.end() && !_state.empty() && st->second == _state;
    _page.close();
    // The text search above also lets through names that merely end in "code", so the parsed value
    // is checked again. The page is closed by now, but no event is sent.
    if (!ours || it == values.end() || it->second.empty()) {
        CToolLog::o().info(std::string("[MicroBlog] the redirect is not the answer to our sign-in: ignored"));
        return;
    }
    dispatchEventWith(LOGIN_RESULT, false, Json{{"code", it->second}});
}

}  // namespace zentrove
