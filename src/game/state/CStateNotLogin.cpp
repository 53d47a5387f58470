#include "game/state/CStateNotLogin.h"

#include "engine/engine/CEngine.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/task/CModuleTask.h"

namespace zentrove {

CStateNotLogin::CStateNotLogin() : CStateBase(NAME) {}

void CStateNotLogin::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    CEngine::enterDataModule("CDataAuth");
    CEngine::enterDataModule("CSystemSetting");
    CEngine::enterModule("CModuleLogin");
    auto& mm = CEngine::sharedEngine().moduleManager();
    if (auto* notify = mm.getModuleAs<CModuleLocalNotification>("CModuleLocalNotification")) notify->addEventListener();
    // The three task lists start empty for this login.
    if (auto* task = mm.getModuleAs<CModuleTask>("CModuleTask")) task->initData();
}

void CStateNotLogin::onExit(const Params& params) { CStateBase::onExit(params); }

}  // namespace zentrove
