#include "game/module/battle/CModuleBattleSingle.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

namespace {
constexpr const char* ROUTE_CREATE = "main.battleHandler.createSingleDuel";
}  // namespace

CModuleBattleSingle::CModuleBattleSingle() : CModuleBase(NAME) {}

void CModuleBattleSingle::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _guard.reset();
    _overlay = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_CREATE, Json::object(), _guard.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) {
            _overlay.exit();
            CEngine::exitModule(NAME);
            if (reply.is_object() && reply.contains("errmsg") && reply["errmsg"].is_string() &&
                !reply["errmsg"].get<std::string>().empty())
                MessageBox::popWithData(reply["errmsg"].get<std::string>());
            return;
        }
        // Input stays blocked until the battle's loading holds a wait of its own; then ours ends.
        LoadingHold wait = std::move(_overlay);
        CEngine::exitModule(NAME);
        CEngine::enterModule(CModuleBattle::NAME);
        wait.exit();
    }));
}

void CModuleBattleSingle::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // Left before the answer: a late answer starts no battle, and nothing is left waiting under the overlay.
    _guard.reset();
    _overlay.exit();
}

}  // namespace zentrove
