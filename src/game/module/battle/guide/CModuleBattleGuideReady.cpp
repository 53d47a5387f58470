/*
 * Plays a tutorial battle on canned data by filling in the hooks of the ready module it derives
 * from. _initBattleController picks the command controller for the level, and _initGuide builds
 * the matching screen and script on top of it, so the controller hook has to run first. Both hooks
 * branch on the stored level and must agree, or the cast in _initGuide yields null. Disposal
 * releases the scripts of both levels.
 */
#include "game/module/battle/guide/CModuleBattleGuideReady.h"

#include "engine/engine/CEngine.h"
#include "game/module/battle/guide/CModuleBattleGuide.h"
#include "game/module/battle/guide/CModuleBattleGuideLoading.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/guide/BattleGuideView.h"
#include "game/ui/battle/guide/controller/BattleGuideController.h"
#include "game/ui/battle/guide/controller/BattleGuideNetController.h"
#include "game/ui/battle/guide2/BattleGuideView2.h"
#include "game/ui/battle/guide2/controller/BattleGuideController2.h"
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"

namespace zentrove {

CModuleBattleGuideReady::CModuleBattleGuideReady() : CModuleBattleReady(NAME) {}

void CModuleBattleGuideReady::_initBattleController(const Params& params) {
    _level = CModuleBattleGuide::levelOf(params);
    // Only 2 selects the second set; a 3 here would be handled like 1, in _initGuide as well.
    if (_level == 2) _battleNetController = std::make_shared<battleguide2::BattleGuideNetController2>();
    else _battleNetController = std::make_shared<battleguide::BattleGuideNetController>();
    _battleNetController->initialize();
    // The canned opening waits here until the screen is built.
    _battleNetController->setIsQueueBusy(true);
}

void CModuleBattleGuideReady::_initGuide(const std::shared_ptr<platform::display::DisplayObject>& clip) {
    if (_level == 2) {
        auto net = std::dynamic_pointer_cast<battleguide2::BattleGuideNetController2>(_battleNetController);
        auto view = std::make_shared<battleguide2::BattleGuideView2>(clip);
        if (net) net->setBattleView(view);
        // The view gets a plain pointer. _battleNetController is what keeps the controller alive,
        // so it must not be replaced while the view still uses it.
        view->netController = net.get();
        _battleView = view;
        battleguide2::BattleGuideController2::o().initialize(view, net.get());
        // Started last, when the script has its view and controller and _battleView is already
        // set.
        battleguide2::BattleGuideController2::o().start();
        return;
    }
    auto net = std::dynamic_pointer_cast<battleguide::BattleGuideNetController>(_battleNetController);
    auto view = std::make_shared<battleguide::BattleGuideView>(clip);
    if (net) net->setBattleView(view);
    view->netController = net.get();
    _battleView = view;
    battleguide::BattleGuideController::o().initialize(view, net.get());
    battleguide::BattleGuideController::o().start();
}

void CModuleBattleGuideReady::_sendReady() {}

void CModuleBattleGuideReady::_exitLoadingModule() { CEngine::exitModule(CModuleBattleGuideLoading::NAME); }

void CModuleBattleGuideReady::_disposeGuideController() {
    // Whatever the level: both scripts outlive the battle and hold nothing of it after this.
    battleguide::BattleGuideController::o().dispose();
    battleguide2::BattleGuideController2::o().dispose();
    CModuleBattleReady::_disposeGuideController();
}

}  // namespace zentrove
