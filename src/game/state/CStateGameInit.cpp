/*
 * Ties the initialisation module to this state: entered after the base enter, and exited before
 * the base exit, in mirrored order.
 */
#include "game/state/CStateGameInit.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CStateGameInit::CStateGameInit() : CStateBase(NAME) {}

void CStateGameInit::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    CEngine::enterModule("CModuleGameInit");
}

void CStateGameInit::onExit(const Params& params) {
    CEngine::exitModule("CModuleGameInit");
    CStateBase::onExit(params);
}

}  // namespace zentrove
