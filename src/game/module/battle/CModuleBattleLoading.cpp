/*
 * Brings the duel from the server to the screen. Entering raises the overlay, builds the gate and
 * sends the request; a good reply is stored in the duel data module, and bothReady then pushes a
 * scene with the gate in it. A bad reply leaves the whole battle, and an exit meanwhile drops the
 * pending reply through the guard.
 */
#include "game/module/battle/CModuleBattleLoading.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/ui/battle/gpu/SBattleGateView.h"

namespace zentrove {

namespace {
constexpr const char* ROUTE_GET_DUEL = "battle.battleHandler.getDuel";
}  // namespace

CModuleBattleLoading::CModuleBattleLoading() : CModuleBase(NAME) {}

void CModuleBattleLoading::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _guard.reset();
    _artReady = false;
    _serverReady = false;
    _overlay = LoadingHold::enter();
    _gate = std::make_shared<SBattleGateView>(_guard.wrap([this] { _gate.reset(); }));
    // The gate is built by now, so bothReady in effect waits for the server's reply.
    _artReady = true;
    CRemoteCall::o().request(ROUTE_GET_DUEL, Json::object(), _guard.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) {
            // Abandoned without a word: the gate was never shown.
            CToolLog::o().warn(std::string("CModuleBattleLoading: getDuel failed, the battle is left"));
            _overlay.exit();
            CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
            return;
        }
        // A reply without a duel key stores null and still counts as ready.
        CEngine::setData(CDataModuleDuel::NAME, reply.value("duel", Json(nullptr)));
        _serverReady = true;
        bothReady();
    }));
}

void CModuleBattleLoading::bothReady() {
    if (!_artReady || !_serverReady || !_gate) return;
    _overlay.exit();
    auto scene = std::make_shared<QCpuGpuScene>();
    scene->gpuScene->aboveLayer().addChild(_gate);
    QELDirector::o().pushScene(scene, nullptr, false);
    _gate->refreshData();
}

void CModuleBattleLoading::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _overlay.exit();
    _serverReady = false;
    // The duel request may still be on its way: its reply belongs to this enter only.
    auto gate = std::move(_gate);
    _gate.reset();
    // Reset before the gate is closed, so that the gate's own callback can no longer clear the
    // _gate of a later enter.
    _guard.reset();
    if (gate) {
        // A gate that never reached the screen has nothing to open.
        if (gate->parent()) gate->close();
        else gate->dispose();
    }
}

}  // namespace zentrove
