#include "game/module/battle/CModuleBattleSingle.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

namespace {
constexpr const char* OVERLAY = "CModuleNetworkLoading";
constexpr const char* ROUTE_CREATE = "main.battleHandler.createSingleDuel";
}  // namespace

CModuleBattleSingle::CModuleBattleSingle() : CModuleBase(NAME) {}

void CModuleBattleSingle::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _guard.reset();
    CEngine::enterModule(OVERLAY);
    _waiting = true;
    CRemoteCall::o().request(ROUTE_CREATE, Json::object(), _guard.wrap([this](const Json& reply) {
        _waiting = false;
        if (!reply.is_object() || reply.contains("errcode")) {
            CEngine::exitModule(OVERLAY);
            CEngine::exitModule(NAME);
            if (reply.is_object() && reply.contains("errmsg") && reply["errmsg"].is_string() &&
                !reply["errmsg"].get<std::string>().empty())
                MessageBox::popWithData(reply["errmsg"].get<std::string>());
            return;
        }
        // The overlay stays until the loading module takes it down.
        CEngine::exitModule(NAME);
        CEngine::enterModule(CModuleBattle::NAME);
    }));
}

void CModuleBattleSingle::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // Left before the answer: a late answer starts no battle, and nothing is left waiting under the overlay.
    _guard.reset();
    if (_waiting) {
        _waiting = false;
        CEngine::exitModule(OVERLAY);
    }
}

}  // namespace zentrove
