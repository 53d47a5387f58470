/*
 * Shows the duel's result and hands the player back afterwards. Entering asks for the art class;
 * when it comes, the view is built, its scene takes the battle scene's place, and the battle
 * module is left with notPop so that it does not pop the new scene. Leaving drops the result scene
 * and hands that drop a callback which announces the return on the shared event bus.
 */
#include "game/module/battle/CModuleBattleAccount.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleAccountView.h"

namespace zentrove {

CModuleBattleAccount::CModuleBattleAccount() : CModuleBase(NAME) {}

CModuleBattleAccount::~CModuleBattleAccount() = default;

void CModuleBattleAccount::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // The params are captured by copy, since the art may come after onEnter has returned.
    auto show = _entry.wrap([this, params](const CClass::ClassRef& cls) { _show(cls, params); });
    CClass::getClassAsync(BattleAccountView::CLASS_NAME, BattleAccountView::BUNDLE, nullptr,
                          [show](CClass::ClassRef cls) mutable { show(cls); });
}

void CModuleBattleAccount::_show(const platform::classic::ClassicClassPtr& cls, const Params& params) {
    auto mc = cls ? cls->create() : nullptr;
    if (!mc) {
        // Without its art there is no way out of the result: leave the battle the ordinary way.
        CToolLog::o().error(std::string("CModuleBattleAccount: no ") + BattleAccountView::CLASS_NAME + " in " +
                            BattleAccountView::BUNDLE);
        CEngine::exitModule(BATTLE_MODULE);
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<BattleAccountView>(mc);
    _view->setResultParams(params);
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    QELDirector::o().replaceScene(_scene);
    // The replacement has taken the battle's scene away already.
    CEngine::exitModule(BATTLE_MODULE, {{"notPop", true}});
}

void CModuleBattleAccount::onExit(const Params& params) {
    if (!isEnter()) return;
    _entry.reset();
    CModuleBase::onExit(params);
    CEngine::playBackgroundMusic();
    auto announce = [] {
        CEventBus::sharedBus().dispatchEventWith(BACK_TO_MAP);
        CEventBus::sharedBus().dispatchEventWith(BACK_TO_TOWER);
    };
    // Moved to a local first, so that scene() and view() are already empty when the drop runs and
    // calls back.
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    // Also covered by a screen opened over it, or never shown: only the result goes.
    QELDirector::o().dropScene(scene, announce);
}

// Releases what is held and nothing more; the music and the return events are started from onExit.
void CModuleBattleAccount::onDestroy(const Params& params) {
    _entry.reset();
    _scene.reset();
    _view.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
