/*
 * Sends one request at each enter and ignores the reply. A reconnect to the server enters the
 * module again through CEngine, which repeats the request.
 */
#include "game/module/tower/CModuleTowerReset.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"

namespace zentrove {

CModuleTowerReset::CModuleTowerReset() : CModuleBase(NAME) {}

void CModuleTowerReset::onInit(const Params& params) {
    CModuleBase::onInit(params);
    // Tied to init and destroy, not to enter and exit, so a reconnect is still heard after the
    // module was exited.
    _onReconnect = {CEventBus::sharedBus(), CEventConsts::KReconnectedToServer,
                    platform::listener(_life.wrap([] { CEngine::enterModule(NAME); }))};
}

void CModuleTowerReset::onDestroy(const Params& params) {
    _onReconnect.reset();
    _life.reset();
    CModuleBase::onDestroy(params);
}

void CModuleTowerReset::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // Whatever the reply holds, nothing of it is shown.
    CRemoteCall::o().request(ROUTE, Json::object(), [](const Json&) {});
}

void CModuleTowerReset::onExit(const Params& params) { CModuleBase::onExit(params); }

}  // namespace zentrove
