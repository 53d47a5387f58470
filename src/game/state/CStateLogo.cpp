/*
 * Enters the logo module once the base state has been entered, and exits it before the base
 * state's own exit.
 */
#include "game/state/CStateLogo.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CStateLogo::CStateLogo() : CStateBase(NAME) {}

void CStateLogo::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    CEngine::enterModule("CModuleLogo");
}

void CStateLogo::onExit(const Params& params) {
    CEngine::exitModule("CModuleLogo");
    CStateBase::onExit(params);
}

}  // namespace zentrove
