/*
 * Either payment answer exits CModuleNetworkLoading, and the info text is ignored in both cases.
 */
#include "game/module/lengjing/LengJingPayListener.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

void LengJingPayListener::onSuccess(const std::string&) { CEngine::exitModule("CModuleNetworkLoading"); }

void LengJingPayListener::onFail(const std::string&) { CEngine::exitModule("CModuleNetworkLoading"); }

}  // namespace zentrove
