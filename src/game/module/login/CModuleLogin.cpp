/*
 * Shows the login screen once its bundles are loaded and offers a static way back to it from later
 * phases. An enter starts the load, and its callback builds the view, takes the loading screen
 * down and pushes the scene. The guard ties that callback to the current enter, so an exit in
 * between drops it.
 */
#include "game/module/login/CModuleLogin.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/ui/login/LoginView.h"

namespace zentrove {

CModuleLogin::CModuleLogin() : CModuleBase(NAME) {}

void CModuleLogin::returnToLogin() {
    // Every wait of the left phase ends here, however deep its overlays are nested.
    CEngine::exitModule("CModuleNetworkLoading", {{"all", true}});
    CEngine::exitModule("CModuleBlankLoading", {{"all", true}});
    CRemoteCall::o().disconnect();
    AuthManager::setUidAndToken(nullptr, nullptr);
    auto& states = CEngine::sharedEngine().stateManager();
    const std::string current = states.currentStateName();
    if (!current.empty()) CEngine::exitState(current);
    // Leaving the state may not have exited this module; while _entered is still set, the enter
    // below would return early and build no fresh screen.
    if (auto* login = CEngine::sharedEngine().moduleManager().getModule(NAME); login && login->isEnter())
        CEngine::exitModule(NAME);
    CEngine::enterState("CStateNotLogin");
}

void CModuleLogin::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // Entered again while its screen is loading or shown: one login screen only.
    if (_entered) return;
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_MENU");
    // Set before the load starts, so a second enter during the wait already returns above.
    _entered = true;
    CClass::loadBundle({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle"}, nullptr,
                       _entry.wrap([this] { _onBundlesLoaded(); }));
}

void CModuleLogin::_onBundlesLoaded() {
    auto cls = CClass::getClassDirect("login.login", "login.bundle");
    auto mc = cls ? cls->create() : nullptr;
    // A missing class is only logged: the view is still built, with a null clip, and the loading
    // screen still goes.
    if (!mc) CToolLog::o().warn(std::string("CModuleLogin: no login.login in login.bundle"));
    _view = std::make_shared<LoginView>(mc);
    CEngine::exitModule("CModuleLoadingAndUpdate");
    _scene = std::make_shared<QCpuLayerScene>("LoginScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleLogin::onExit(const Params& params) {
    CModuleBase::onExit(params);
    _entered = false;
    // Bundles still on their way now find their callback cancelled and cannot push a scene after
    // the exit.
    _entry.reset();
    // Disposing the scene disposes the view, which stops its bus listeners.
    QELDirector::o().dropScene(_scene);
    _scene.reset();
    _view.reset();
}

void CModuleLogin::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    _entered = false;
    _entry.reset();
    _scene.reset();
    _view.reset();
}

}  // namespace zentrove
