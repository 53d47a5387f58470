/*
 * Passes straight on to the update state as soon as the logo module is entered.
 */
#include "game/module/logo/CModuleLogo.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CModuleLogo::CModuleLogo() : CModuleBase(NAME) {}

void CModuleLogo::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    CEngine::enterState("CStateAutoUpdate");
}

}  // namespace zentrove
