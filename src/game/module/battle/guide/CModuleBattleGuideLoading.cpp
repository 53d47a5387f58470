/*
 * Puts a canned duel into the duel data module and shows the tutorial's gate on a new paired
 * scene. The duel is stored before the gate is built, and the gate is refreshed only once its
 * scene is pushed. The module and the gate's callback share the gate reference, which exit takes
 * over before closing or disposing of the gate.
 */
#include "game/module/battle/guide/CModuleBattleGuideLoading.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/guide/CModuleBattleGuide.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/guide/BattleGateGuideView.h"
#include "game/ui/battle/guide/controller/BattleGuideNetController.h"
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"

namespace zentrove {

CModuleBattleGuideLoading::CModuleBattleGuideLoading() : CModuleBase(NAME) {}

void CModuleBattleGuideLoading::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _guard.reset();
    auto overlay = LoadingHold::enter();
    const int level = CModuleBattleGuide::levelOf(params);
    // Level 2 takes the second controller's duel; 1, a missing level or any other number takes the
    // first's.
    const Json data = level == 2 ? battleguide2::BattleGuideNetController2::getDuelData()
                                 : battleguide::BattleGuideNetController::getDuelData();
    const Json duel = data.is_object() ? data.value("duel", Json(nullptr)) : Json(nullptr);
    if (!duel.is_object())
        CToolLog::o().error("CModuleBattleGuideLoading: no canned duel for level " + std::to_string(level));
    // Without a usable duel null is stored here, after the error is logged, and the gate is still
    // shown.
    CEngine::setData(CDataModuleDuel::NAME, duel);
    // The callback only drops this module's reference, and the guard turns it into nothing once
    // the module has left.
    _gate = std::make_shared<battleguide::BattleGateGuideView>(_guard.wrap([this] { _gate.reset(); }),
                                                               params.is_object() ? params : Json::object());
    // The gate's art is resident since start-up: nothing to wait for.
    overlay.exit();
    auto scene = std::make_shared<QCpuGpuScene>();
    scene->gpuScene->aboveLayer().addChild(_gate);
    QELDirector::o().pushScene(scene, nullptr, false);
    _gate->refreshData();
}

void CModuleBattleGuideLoading::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // The reference is moved out and the guard reset first, so a callback from the closing gate
    // cannot touch the module, while the local keeps the gate alive through the call.
    auto gate = std::move(_gate);
    _gate.reset();
    _guard.reset();
    if (gate) {
        // A gate that never reached the screen has nothing to open.
        if (gate->parent()) gate->close();
        else gate->dispose();
    }
}

}  // namespace zentrove
