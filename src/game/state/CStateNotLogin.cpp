/*
 * Runs the base entry, then enters the two data modules ahead of the login module, so their entry
 * calls come first.
 */
#include "game/state/CStateNotLogin.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CStateNotLogin::CStateNotLogin() : CStateBase(NAME) {}

void CStateNotLogin::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    CEngine::enterDataModule("CDataAuth");
    CEngine::enterDataModule("CSystemSetting");
    CEngine::enterModule("CModuleLogin");
}

void CStateNotLogin::onExit(const Params& params) { CStateBase::onExit(params); }

}  // namespace zentrove
