/*
 * Asks the server for the role state and, by the reply, goes straight on to the next state, shows
 * the creation screen, or reports the failure and returns to login. The callbacks of an entry run
 * through the _entry guard, which entry, exit and destruction reset, so a late reply cannot touch
 * a screen that is gone. The random-name request uses _guard instead, which onExit leaves alone.
 * _view and _scene are set together in showScreen and cleared together in forgetScreen.
 */
#include "game/module/roleInit/CModuleRoleInit.h"

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ChatUtil.h"
#include "game/data/TableValue.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/login/CModuleLogin.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/roleInit/RoleInitMainView.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace {
constexpr const char* LOADING = "CModuleNetworkLoading";

// A reply without a numeric status counts as refused, just like a status other than 200.
bool statusOk(const Json& reply) {
    const auto status = TableValue::number(TableValue::cell(reply, "status"));
    return status && *status == 200;
}

std::string errMsg(const Json& reply) {
    const auto& msg = TableValue::cell(reply, "err_msg");
    return msg.is_null() ? std::string() : TableValue::text(msg);
}
}  // namespace

CModuleRoleInit::CModuleRoleInit() : CModuleBase(NAME) {}

void CModuleRoleInit::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // Replies still on their way to an earlier entry are cut off before the new request goes out,
    // and a screen left from it is taken off.
    _entry.reset();
    forgetScreen();
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG_END");
    CEngine::enterModule(LOADING);
    CRemoteCall::o().request(ROUTE_INIT_STATE, Json::object(),
                             _entry.wrap([this](const Json& reply) { onInitState(reply); }));
}

void CModuleRoleInit::onInitState(const Json& reply) {
    if (!statusOk(reply)) {
        failInitState(reply);
        return;
    }
    if (TableValue::flag(TableValue::cell(reply, "inited"))) {
        // Set before the state change, so that whatever the next state starts already reads the
        // right value.
        isCreateRole = false;
        // The overlay stays: game initialisation takes it down.
        CEngine::changeState(NEXT_STATE);
        return;
    }
    isCreateRole = true;
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this] { showScreen(); })]() mutable { fn(); });
}

void CModuleRoleInit::failInitState(const Json& reply) {
    // The login chain's wait ends here, whatever was entered before, so that the message can be closed.
    CModuleNetworkLoading::exitAll();
    std::string text = errMsg(reply);
    if (text.empty()) text = CToolLanguage::o().getLanguageString(KEY_STATE_FAILED);
    CToolLog::o().warn(std::string("[CModuleRoleInit] role state not known: ") + reply.dump());
    // Without the role state nothing can follow: back to the login screen once the player has read why.
    _failBox = MessageBox::popWithData(text, _entry.wrap([this] { backToLogin(); }));
}

void CModuleRoleInit::showScreen() {
    CEngine::enterModule("CModuleSound");
    // The screen takes input: the login chain's wait ends, whatever was entered before.
    CModuleNetworkLoading::exitAll();
    // Login is left only here, after the role state and the bundle's load have both answered; an
    // account that has a role does not pass this line.
    CEngine::exitModule(CModules::LOGIN);
    auto cls = CClass::getClassDirect(ART_CLASS, BUNDLE);
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        CToolLog::o().error(std::string("[CModuleRoleInit] no ") + ART_CLASS + " in " + BUNDLE);
        _failBox = MessageBox::popWithData(CToolLanguage::o().getLanguageString(KEY_STATE_FAILED),
                                           _entry.wrap([this] { backToLogin(); }));
        return;
    }
    _view = std::make_shared<RoleInitMainView>(art);
    _scene = std::make_shared<QCpuLayerScene>("RoleInitScene");
    _scene->normalLayer().addChild(_view);
    // The second step waits for the director's callback, and the guard drops it if the entry has
    // ended by then.
    QELDirector::o().pushScene(_scene, _entry.wrap([this] {
        if (_view) _view->showStep2();
    }));
}

void CModuleRoleInit::getRandomName(const std::shared_ptr<platform::display::TextField>& target, int gender) {
    // Held weakly: the request must not keep a field alive whose screen has closed, and lock()
    // gives null for one that is gone.
    std::weak_ptr<platform::display::TextField> field = target;
    CRemoteCall::o().request(ROUTE_RANDOM_NAME, {{"gender", gender}}, _guard.wrap([field](const Json& reply) {
        const auto& name = TableValue::cell(reply, "name");
        if (name.is_null()) return;
        if (auto f = field.lock()) f->setText(TableValue::text(name));
    }));
}

void CModuleRoleInit::completeInit(const std::string& nickname, int gender, const std::string& signature,
                                   const std::string& code) {
    CEngine::enterModule(LOADING);
    const Json msg{{"nickname", ChatUtil::filter(nickname)},
                   {"gender", gender},
                   {"signature", ChatUtil::filter(signature)},
                   {"code", code}};
    CRemoteCall::o().request(ROUTE_COMPLETE, msg, _entry.wrap([](const Json& reply) {
        // The wait ends on either outcome, before the state change or the message.
        CEngine::exitModule(LOADING);
        if (statusOk(reply)) {
            CEngine::changeState(NEXT_STATE);
            UmengameManager::Event("EVENT_REG_STARTGAME");
            UmengameManager::Event("EVENT_TUTORIAL_REGCOMPLETE");
            return;
        }
        // The screen stays for another try.
        MessageBox::popWithData(errMsg(reply));
    }));
}

void CModuleRoleInit::backToLogin() {
    // The box is closing itself: the exit that follows must not remove it a second time.
    _failBox.reset();
    CModuleLogin::returnToLogin();
}

void CModuleRoleInit::forgetScreen() {
    // Also reached when no screen was shown, as on a first entry, so dropScene must accept a null
    // scene.
    QELDirector::o().dropScene(_scene);
    _scene.reset();
    _view.reset();
}

void CModuleRoleInit::onExit(const Params& params) {
    // Only what this entry pushed is popped.
    if (isEnter()) {
        _entry.reset();
        forgetScreen();
        // A box still open would otherwise outlast the entry, with a button that calls through a
        // guard already reset.
        if (auto box = _failBox.lock()) box->removeFromParent(true);
        _failBox.reset();
    }
    CModuleBase::onExit(params);
}

void CModuleRoleInit::onDestroy(const Params& params) {
    _entry.reset();
    // Random-name replies are cut off here, since onExit lets them through.
    _guard.reset();
    forgetScreen();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
