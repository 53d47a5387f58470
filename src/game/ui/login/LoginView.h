#pragma once
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

// The login screen's view around the art clip "login.login": the version and
// the chosen server, the server picker, and the channel login followed by the
// token exchange at the server's auth address. While it exists it hears the
// channel's login answers; a login answer with no view sends nothing.
class LoginView : public QCpuLayer {
public:
    static constexpr const char* TOKEN_PATH = "/auth/getTokenByLengJing";

    explicit LoginView(platform::display::DisplayObjectPtr mc);
    std::string className() const override { return "LoginView"; }

    const platform::display::DisplayObjectPtr& mc() const { return _mc; }

    // The login button's action.
    void login();
    // The change-server button's action: the picker with this channel's servers.
    void changeServer();

    // The token exchange's address for the server row; "" when the row has no auth host.
    static std::string tokenUrl(const Json& row);
    // The token exchange's reply: true when it grants a token, which is then
    // kept with its uid as the player's login.
    static bool takeTokenReply(const Json& reply);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _showServerName();
    void _onLoginSuccess(const Json& user);
    void _onTokenReply(const Json& reply);
    void _onServerPicked(const Json& item);

    platform::display::DisplayObjectPtr _mc;
    platform::Subscriptions _busListening;
    platform::Listener _onLoginClick;
    platform::Listener _onChangeClick;
    std::shared_ptr<ParamRef::Callback> _pickHandle;
    std::shared_ptr<Json> _pickRows;
    // The token reply of a view already gone does nothing.
    platform::Guard _guard;
};

}  // namespace zentrove
