#include "game/module/menu/CModuleMenu.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/menu/MenuView.h"

namespace zentrove {

CModuleMenu::CModuleMenu() : CModuleBase(NAME) {}

CModuleMenu::~CModuleMenu() { _stopPendingLogout(); }

void CModuleMenu::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // One menu at a time: a second tap while the art loads, or an enter while
    // the menu is up, would stack menus that a single close cannot take down.
    if (_pending || _scene) {
        CToolLog::o().debug(std::string("CModuleMenu: already shown"));
        return;
    }
    _pending = true;
    if (!_pendingLogout) _pendingLogout = platform::listener([] { MenuView::logoutSteps(); });
    CEventBus::sharedBus().addEventListener(CEventConsts::KEvent_Darura_Logout, _pendingLogout);
    auto show = _entry.wrap([this](const CClass::ClassRef& cls) { _show(cls); });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [show](CClass::ClassRef cls) mutable { show(cls); });
}

void CModuleMenu::_stopPendingLogout() {
    if (_pendingLogout) CEventBus::sharedBus().removeEventListener(CEventConsts::KEvent_Darura_Logout, _pendingLogout);
}

void CModuleMenu::_show(const platform::classic::ClassicClassPtr& cls) {
    _pending = false;
    _stopPendingLogout();
    auto mc = cls ? cls->create() : nullptr;
    if (!mc) {
        // A menu without its art has no close entry and would cover the hub for good.
        CToolLog::o().warn(std::string("CModuleMenu: no ") + CLASS_NAME + " in " + BUNDLE);
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<MenuView>(mc);
    _scene = std::make_shared<QCpuLayerScene>("MenuScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleMenu::onExit(const Params& params) {
    if (!isEnter()) return;
    _entry.reset();
    _pending = false;
    _stopPendingLogout();
    _takeDown();
    CModuleBase::onExit(params);
}

void CModuleMenu::_takeDown() {
    // Also when covered by a screen opened from the menu: only the menu goes, that screen stays.
    QELDirector::o().dropScene(_scene);
    _scene.reset();
    _view.reset();
}

void CModuleMenu::onDestroy(const Params& params) {
    _entry.reset();
    _pending = false;
    _stopPendingLogout();
    _scene.reset();
    _view.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
