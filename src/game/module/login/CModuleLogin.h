#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class LoginView;
class QCpuLayerScene;

// The login screen: entered by "CStateNotLogin", it loads its art, takes the
// loading-and-update screen down and pushes a classic scene with the
// LoginView. Its exit pops that scene again.
class CModuleLogin : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLogin";

    CModuleLogin();

    // The way back to the login screen from a later phase (a failed role state,
    // a refused token, ...): overlays down, socket closed quietly, uid and token
    // forgotten, the current state and the old login screen left, and
    // "CStateNotLogin" entered for a fresh screen (no automatic login: the token is gone).
    static void returnToLogin();

    // The shown view (none before the art is there and after the exit).
    const std::shared_ptr<LoginView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onBundlesLoaded();

    std::shared_ptr<LoginView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // From an enter to its exit; bundles that arrive after the exit build nothing.
    bool _entered = false;
    platform::Guard _entry;
};

}  // namespace zentrove
