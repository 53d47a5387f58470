/*
 * Puts the reward screen on the running classic scene within the enter call itself: there is no
 * wait, so either the view is up when onEnter returns or the module has been told to exit. The
 * bundle is only looked up, not loaded, and must be there before entry. _entered lets onExit undo
 * only an enter that happened.
 */
#include "game/module/hall/CModuleHallLadderReward.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "game/ui/hall/HallLadderRewardView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleHallLadderReward] ") + what); }

}  // namespace

CModuleHallLadderReward::CModuleHallLadderReward() : CModuleBase(NAME) {}

CModuleHallLadderReward::~CModuleHallLadderReward() { takeDown(); }

void CModuleHallLadderReward::onEnter(const Params& params) {
    // Entered again while shown: still one screen.
    if (_view) {
        CToolLog::o().debug("CModuleHallLadderReward: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Set ahead of the checks, since a failed one exits from inside this call and onExit needs the
    // flag.
    _entered = true;
    auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene());
    // The art of this screen lies in the rank list's bundle, hence the other view's constant.
    auto cls = CClass::getClassDirect(HallLadderRewardView::ART, HallLadderRankView::BUNDLE);
    if (!scene || !cls) {
        // When both are missing, only the scene is reported.
        logError(!scene ? "the running scene is no classic layer scene; the rewards are not shown"
                        : std::string("no ") + HallLadderRewardView::ART + " in " + HallLadderRankView::BUNDLE +
                              "; the rewards are not shown");
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<HallLadderRewardView>(cls->create());
    scene->normalLayer().addChild(_view);
}

void CModuleHallLadderReward::onExit(const Params& params) {
    if (!_entered) return;
    _entered = false;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleHallLadderReward::takeDown() {
    if (auto view = std::move(_view)) view->removeFromParent(true);
    _view.reset();
}

void CModuleHallLadderReward::onDestroy(const Params& params) {
    _entered = false;
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
