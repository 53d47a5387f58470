#include "game/module/lengjing/LengJingListener.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/module/lengjing/LengJingFocus.h"

namespace zentrove {

void LengJingListener::onLoginSuccess(const XMUser& user) {
    LengJingFocus::setSwitched(false);
    CEngine::exitModule("CModuleNetworkLoading");
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginSuccess, false, user.toJson());
}

void LengJingListener::onLoginFailed(const std::string& reason) {
    LengJingFocus::setSwitched(false);
    CEngine::exitModule("CModuleNetworkLoading");
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginFailed, false, reason);
}

void LengJingListener::onLogout() { CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout); }

}  // namespace zentrove
