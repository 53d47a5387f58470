#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

namespace platform::display {
class TextField;
}
class QCpuLayerScene;
class RoleInitMainView;
class MessageBox;

// Role creation: asks the server whether the account has a role; one with a
// role goes straight on to game initialisation, one without sees the
// creation screen (name, gender, signature, invite code) until the server
// accepts the new role.
class CModuleRoleInit : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleRoleInit";
    static constexpr const char* BUNDLE = "roleinit.bundle";
    static constexpr const char* ART_CLASS = "qel.game.view.init.InitContainer";
    static constexpr const char* ROUTE_INIT_STATE = "main.roleInitHandler.getInitState";
    static constexpr const char* ROUTE_COMPLETE = "main.roleInitHandler.complete";
    static constexpr const char* ROUTE_RANDOM_NAME = "main.userAccountHandler.getRandomName";
    static constexpr const char* NEXT_STATE = "CStateGameInit";
    // Shown when the role state could not be asked and the server gave no text.
    static constexpr const char* KEY_STATE_FAILED = "ROLE_INIT_STATE_FAIL";

    CModuleRoleInit();

    // True when this login created the role; kept after the exit until the next entry.
    bool isCreateRole = false;

    // Asks a random name for the gender into the field; a reply without a name leaves it.
    void getRandomName(const std::shared_ptr<platform::display::TextField>& target, int gender);
    // Sends the new role; nickname and signature go through the word filter.
    void completeInit(const std::string& nickname, int gender, const std::string& signature, const std::string& code);

    // The screen of this entry, if it showed one.
    const std::shared_ptr<RoleInitMainView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onInitState(const Json& reply);
    void showScreen();
    void failInitState(const Json& reply);
    void forgetScreen();
    void backToLogin();

    std::shared_ptr<RoleInitMainView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    std::weak_ptr<MessageBox> _failBox;
    // Reset on each entry and exit: a reply for an entry that is over does nothing.
    platform::Guard _entry;
    // Lives as long as the module: random names for a screen still shown.
    platform::Guard _guard;
};

}  // namespace zentrove
