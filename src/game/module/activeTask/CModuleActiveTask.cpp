/*
 * Requests the setup of the activity tasks, keeping the network loading module entered from the
 * call until the reply, whose body is ignored.
 */
#include "game/module/activeTask/CModuleActiveTask.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"

namespace zentrove {

CModuleActiveTask::CModuleActiveTask() : CModuleBase(NAME) {}

void CModuleActiveTask::initActiveTask(std::function<void()> cb) {
    CEngine::enterModule("CModuleNetworkLoading");
    CRemoteCall::o().request(ROUTE_INIT, Json::object(), _guard.wrap([cb = std::move(cb)](const Json&) {
        // Left before the callback runs, so a callback may enter it again.
        CEngine::exitModule("CModuleNetworkLoading");
        if (cb) cb();
    }));
}

void CModuleActiveTask::onDestroy(const Params& params) {
    _guard.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
