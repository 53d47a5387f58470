/*
 * The channel's three user answers are passed on as bus events. Both login answers first clear the
 * notification module's switch and exit CModuleNetworkLoading, so that is done before the event
 * goes out; a logout only dispatches.
 */
#include "game/module/lengjing/LengJingListener.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/module/localNotification/CModuleLocalNotification.h"

namespace zentrove {

void LengJingListener::onLoginSuccess(const XMUser& user) {
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    CEngine::exitModule("CModuleNetworkLoading");
    // The user travels as JSON, a failure as its plain reason text.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginSuccess, false, user.toJson());
}

void LengJingListener::onLoginFailed(const std::string& reason) {
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    CEngine::exitModule("CModuleNetworkLoading");
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginFailed, false, reason);
}

void LengJingListener::onLogout() { CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout); }

}  // namespace zentrove
