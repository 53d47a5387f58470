#pragma once
#include <memory>
#include <string>

#include "game/ui/login/OAuthPage.h"
#include "platform/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace zentrove {

// The microblog service's client, as far as the game signs in with it: its
// authorisation page in the game's web page, answered by "loginResult" with
// {code} when the service comes back to the redirect address with our state,
// or "loginError" when it reports an error.
class MicroBlog : public platform::EventDispatcher {
public:
    static constexpr const char* LOGIN_RESULT = "loginResult";
    static constexpr const char* LOGIN_ERROR = "loginError";
    // Settings: the application key, the redirect address, the authorise page.
    static constexpr const char* SETTING_APP_KEY = "weibo.appKey";
    static constexpr const char* SETTING_REDIRECT = "weibo.redirectUri";
    static constexpr const char* SETTING_AUTHORIZE_PAGE = "weibo.authorizePage";

    MicroBlog(std::string consumerKey, std::string redirectUri);
    static std::shared_ptr<MicroBlog> fromSettings();

    const std::string& consumerKey() const { return _consumerKey; }
    const std::string& redirect_uri() const { return _redirectUri; }

    void webviewLogin(const std::shared_ptr<platform::display::Stage>& stage);

    const std::string& state() const { return _state; }
    const std::string& pageAddress() const { return _pageAddress; }
    bool pageOpen() const { return _page.isOpen(); }
    CustomWebView* page() const { return _page.page(); }

private:
    void onAddress(const std::string& url);

    std::string _consumerKey;
    std::string _redirectUri;
    std::string _state;
    std::string _pageAddress;
    OAuthPage _page;
};

}  // namespace zentrove
