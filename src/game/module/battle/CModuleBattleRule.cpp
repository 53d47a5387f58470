/*
 * Loads the rule panel's class, builds the panel and adds it to the running paired scene, holding
 * input until the class arrives or the attempt fails. The newest enter parameters are kept in a
 * field, so the asynchronous load shows what was asked for last. Success and failure both release
 * the hold, and exit, destroy and failure all reset the guard so that a late load does nothing.
 */
#include "game/module/battle/CModuleBattleRule.h"

#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/ui/battle/BattleRuleView.h"

namespace zentrove {

CModuleBattleRule::CModuleBattleRule() : CModuleBase(NAME) {}

CModuleBattleRule::~CModuleBattleRule() {
    // The guard goes first, so a class arriving later cannot call into a destroyed module.
    _entry.reset();
    _loading.exit();
    if (_view) _view->dispose();
}

void CModuleBattleRule::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_view) {
        // One panel: a second enter only turns it to the asked tab.
        _params = params;
        _view->refreshWithParams(params);
        return;
    }
    _params = params;
    // A load is already on its way; it reads _params when it ends, so entering for one tab and
    // then another opens the second.
    if (_loading.held()) return;
    _loading = LoadingHold::enter(CModuleBlankLoading::NAME);
    // A loaded file without the class never calls back: that is known before asking.
    const bool fileLoaded = CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BattleRuleView::BUNDLE_FILE));
    // Shared rather than local by reference, because the callback can run long after this function
    // has returned.
    auto answered = std::make_shared<bool>(false);
    auto show = _entry.wrap([this, answered](const CClass::ClassRef& cls) {
        *answered = true;
        _show(cls);
    });
    CClass::getClassAsync(BattleRuleView::CLASS_NAME, BattleRuleView::BUNDLE_FILE, nullptr,
                          [show](CClass::ClassRef cls) mutable { show(cls); });
    // Silence has two meanings: with the file loaded beforehand it means the class is missing,
    // otherwise the art is still on its way and the hold stays.
    if (!*answered && fileLoaded)
        _fail(std::string("no class ") + BattleRuleView::CLASS_NAME + " in " + BattleRuleView::BUNDLE_FILE);
}

void CModuleBattleRule::_show(const platform::classic::ClassicClassPtr& cls) {
    // Released before the checks below, so none of their early returns can leave input blocked.
    _loading.exit();
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        _fail(std::string("no class ") + BattleRuleView::CLASS_NAME + " in " + BattleRuleView::BUNDLE_FILE);
        return;
    }
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair) {
        _fail("the running scene is not a battle's paired scene");
        return;
    }
    _view = std::make_shared<BattleRuleView>(clip);
    pair->cpuScene->aboveLayer().addChild(_view);
    _view->refreshWithParams(_params);
}

void CModuleBattleRule::_fail(const std::string& why) {
    CToolLog::o().error(std::string("[CModuleBattleRule] ") + why + "; the rule panel is not shown");
    // Input comes back; with no panel held, the rule button may ask again.
    _entry.reset();
    _loading.exit();
    _params = nullptr;
}

void CModuleBattleRule::onExit(const Params& params) {
    // Keeps an exit without a matching enter from reaching the base class; onDestroy has no such
    // test and takes the panel down in either case.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleBattleRule::takeDown() {
    _entry.reset();
    _loading.exit();
    _params = nullptr;
    // The member is emptied before the panel is removed, so anything run by the removal already
    // sees no panel held.
    auto view = std::move(_view);
    _view.reset();
    if (view) view->removeFromParent(true);
}

void CModuleBattleRule::onDestroy(const Params& params) {
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
