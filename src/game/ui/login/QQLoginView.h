#pragma once
#include <memory>
#include <string>

#include "game/ui/login/OAuthPage.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace zentrove {

// The QQ sign-in succeeded: result is {code}, the authorisation code for the game server.
class QQLoginEvent : public platform::Event {
public:
    static constexpr const char* LOGIN_SUCCESSFUL = "LOGIN_SUCCESSFUL";
    QQLoginEvent(const std::string& type, Json result) : platform::Event(type, false, std::move(result)) {}
    const Json& result() const { return data(); }
};

// The QQ open platform's authorisation page in the game's web page. Only a
// redirect that carries the code, the open id and key, and the very state this
// view sent counts; nothing is fired on failure or cancel.
class QQLoginView : public platform::EventDispatcher {
public:
    // Settings: the application key, the redirect address on the game's web server, the authorise page.
    static constexpr const char* SETTING_APP_KEY = "qq.appKey";
    static constexpr const char* SETTING_REDIRECT = "qq.redirectUri";
    static constexpr const char* SETTING_AUTHORIZE_PAGE = "qq.authorizePage";

    QQLoginView(std::string appKey, std::string redirect);
    // The view of the configured key and redirect address.
    static std::shared_ptr<QQLoginView> fromSettings();

    void webviewLogin(const std::shared_ptr<platform::display::Stage>& stage);

    // The state of the running login (empty before the first).
    const std::string& state() const { return _state; }
    const std::string& pageAddress() const { return _pageAddress; }
    bool pageOpen() const { return _page.isOpen(); }
    CustomWebView* page() const { return _page.page(); }

private:
    void onAddress(const std::string& url);

    std::string _appKey;
    std::string _redirect;
    std::string _state;
    std::string _pageAddress;
    OAuthPage _page;
};

}  // namespace zentrove
