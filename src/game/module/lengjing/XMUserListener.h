#pragma once
#include <string>

#include "game/module/lengjing/XMUser.h"

namespace zentrove {

// Receives the channel's login and logout answers.
class XMUserListener {
public:
    virtual ~XMUserListener() = default;
    virtual void onLoginSuccess(const XMUser& user) = 0;
    virtual void onLoginFailed(const std::string& reason) = 0;
    virtual void onLogout() = 0;
};

}  // namespace zentrove
