/*
 * Lays the difficulty panel of one story level over the current classic scene. An enter reads the
 * three parameters, raises the loading overlay and loads the art; onArt then builds the view and
 * lifts the overlay. Exit and destroy share takeDown, which also cuts off art that is still on its
 * way. replayDrama leaves the module, plays the level's drama and enters the module again from a
 * callback that survives the exit.
 */
#include "game/module/story/CModuleHardChoose.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/module/drama/DramasHelper.h"
#include "game/ui/story/ChooseHardView.h"

namespace zentrove {

namespace {

// A field that gives no number counts as 0, and the cast cuts off a fraction.
int intParam(const Json& params, const char* field) {
    return static_cast<int>(TableValue::numberOr(TableValue::cell(params, field), 0));
}

}  // namespace

CModuleHardChoose::CModuleHardChoose() : CModuleBase(NAME) {}

// Without the story table the ordinary layout is used.
const char* CModuleHardChoose::layoutOf(int chapter, int level) {
    auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory");
    return story && story->isBossLevel(CDataStory::levelId(chapter, level, 1)) ? BOSS_LAYOUT : LAYOUT;
}

void CModuleHardChoose::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A panel is loading or shown: one at a time.
    if (_hold.held() || _view) {
        CToolLog::o().debug(std::string("CModuleDifficultChoose: already shown"));
        return;
    }
    // Read only after the check above, so a refused second enter cannot change the level that the
    // shown panel and the log texts refer to.
    _level = intParam(params, "pickedStageLevel");
    _chapter = intParam(params, "currentStage");
    _passed = intParam(params, "currentDifficult");
    _hold = LoadingHold::enter();
    const char* layout = layoutOf(_chapter, _level);
    // takeDown resets _entry, so art that arrives after an exit never reaches onArt.
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) { onArt(cls ? cls->create() : nullptr); });
    CClass::getClassAsync(layout, BUNDLE, nullptr, [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
}

void CModuleHardChoose::onArt(const platform::display::DisplayObjectPtr& mc) {
    if (!mc) {
        CToolLog::o().error(std::string("CModuleDifficultChoose: no ") + layoutOf(_chapter, _level) + " in " + BUNDLE);
        _hold.exit();
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<ChooseHardView>(mc, _chapter, _level, _passed);
    if (auto scene = QELDirector::o().currentCpuScene()) {
        auto& above = scene->aboveLayer();
        above.setMouseEnabled(true);
        above.setMouseChildren(true);
        above.addChild(_view);
    } else {
        CToolLog::o().error(std::string("CModuleDifficultChoose: no classic scene to lay the panel over"));
    }
    _hold.exit();
}

void CModuleHardChoose::replayDrama(int chapter, int level, int passed) {
    // The exit has to come first: onEnter refuses to open while _view is set, and takeDown clears
    // it.
    CEngine::exitModule(NAME);
    const Json again = {{"pickedStageLevel", level}, {"currentStage", chapter}, {"currentDifficult", passed}};
    // Chapter 3, level 5 looks up the row "story_3_5".
    const std::string name = "story_" + std::to_string(chapter) + "_" + std::to_string(level);
    const auto* row = DramasHelper::getDramaByName(name);
    if (!row) {
        CToolLog::o().error("CModuleDifficultChoose: no drama map row " + name + "; the choice opens again");
        CEngine::enterModule(NAME, again);
        return;
    }
    // The callback owns a copy of the parameters, and _reopen keeps the callback alive because the
    // drama module is handed only a reference to it.
    _reopen = ParamRef::callback([again](const Json&) { CEngine::enterModule(NAME, again); });
    CEngine::enterModule("CModuleDRAMA", {{"dramaID", row->dramaid}, {"callback", ParamRef::ref(_reopen)}});
}

void CModuleHardChoose::takeDown() {
    _entry.reset();
    _hold.exit();
    // Moved out first, so _view is already null while the panel is being removed. A panel that
    // found no scene has no parent and is disposed directly.
    if (auto view = std::move(_view)) {
        if (view->parent()) view->removeFromParent(true);
        else view->dispose();
    }
}

void CModuleHardChoose::onExit(const Params& params) {
    takeDown();
    CModuleBase::onExit(params);
}

void CModuleHardChoose::onDestroy(const Params& params) {
    takeDown();
    // Dropped here and not in takeDown, since an exit comes just before the drama that still needs
    // the callback.
    _reopen.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
