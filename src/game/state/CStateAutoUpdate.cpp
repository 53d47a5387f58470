/*
 * Entering this state starts the loading and update module by name; exit runs the base step and
 * leaves that module alone.
 */
#include "game/state/CStateAutoUpdate.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CStateAutoUpdate::CStateAutoUpdate() : CStateBase(NAME) {}

void CStateAutoUpdate::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    CEngine::enterModule("CModuleLoadingAndUpdate");
}

void CStateAutoUpdate::onExit(const Params& params) { CStateBase::onExit(params); }

}  // namespace zentrove
