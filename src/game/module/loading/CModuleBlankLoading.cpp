/*
 * Runs the network overlay's wait counting under a second module name, so each overlay is entered
 * and exited separately.
 */
#include "game/module/loading/CModuleBlankLoading.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CModuleBlankLoading::CModuleBlankLoading() : CModuleNetworkLoading(NAME) {}

void CModuleBlankLoading::exitAll() { CEngine::exitModule(NAME, Params{{"all", true}}); }

double CModuleBlankLoading::blankTime(const Params&) const { return DEFAULT_BLANK_TIME; }

}  // namespace zentrove
