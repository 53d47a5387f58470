#pragma once
#include "game/module/lengjing/XMUserListener.h"

namespace zentrove {

// Turns the channel's login, login-failure and logout answers into bus events.
class LengJingListener : public XMUserListener {
public:
    void onLoginSuccess(const XMUser& user) override;
    void onLoginFailed(const std::string& reason) override;
    void onLogout() override;
};

}  // namespace zentrove
