/*
 * Shows the map of one chapter in a scene of its own. An enter works out the pictures from the
 * chapter number and the story table, preloads them, then loads two bundles, and _show builds the
 * view and pushes the scene. The loading overlay stays up from the enter until _show ends either
 * way. _takeDown undoes any stage of this and is shared by exit, destroy and the destructor, so it
 * has to cope with running more than once.
 */
#include "game/module/story/CModuleWorldMapChapter.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/WorldMapChapterView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleWorldMapChapter] ") + what); }

// Enters the data module on demand when the table is absent or not initialised, then looks it up
// again. The result can still be null, so callers check it.
CDataStory* storyTable() {
    auto& manager = CEngine::sharedEngine().dataManager();
    if (auto* s = manager.getDataModuleAs<CDataStory>("CDataStory"); s && s->isInit()) return s;
    CEngine::enterDataModule("CDataStory");
    return manager.getDataModuleAs<CDataStory>("CDataStory");
}

}  // namespace

// The three names follow the chapter number: chapter 3 gives "worldmapchapter3.bundle",
// "qel.game.view.story.ChapterView3" and "chapterBG3.jpg".
std::string CModuleWorldMapChapter::bundleName(int chapter) {
    return "worldmapchapter" + std::to_string(chapter) + ".bundle";
}
std::string CModuleWorldMapChapter::className(int chapter) {
    return "qel.game.view.story.ChapterView" + std::to_string(chapter);
}
std::string CModuleWorldMapChapter::backgroundName(int chapter) {
    return "chapterBG" + std::to_string(chapter) + ".jpg";
}

CModuleWorldMapChapter::CModuleWorldMapChapter() : CModuleBase(NAME) {}
CModuleWorldMapChapter::~CModuleWorldMapChapter() { _takeDown(); }

// _view is set slightly before _shown, so the flag decides whether callers may have it.
WorldMapChapterView* CModuleWorldMapChapter::mainView() const { return _shown ? _view.get() : nullptr; }

void CModuleWorldMapChapter::onEnter(const Params& params) {
    // Tested before the base call below, which would otherwise make a first enter look like a
    // second one.
    if (isEnter()) {
        // One map at a time: a second enter keeps the shown one.
        CModuleBase::onEnter(params);
        return;
    }
    CModuleBase::onEnter(params);
    // Cuts off callbacks of an earlier entry before new ones are wrapped.
    _entry.reset();
    _params = params.is_object() ? params : Json::object();
    _chapter = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(_params, "chapterId"), 0));
    _loading = LoadingHold::enter();

    auto* story = storyTable();
    // Without the story table the count is 0, so only the background is preloaded and the map
    // still opens.
    const int n = story ? story->getNumOfChaptLevel(_chapter) : 0;
    std::vector<std::string> pictures{backgroundName(_chapter)};
    // Levels count from 1. A level without a head picture adds nothing to the list.
    for (int l = 1; l <= n; ++l) {
        auto pic = LevelItem::headPictureOf(_chapter, l);
        if (!pic.empty()) pictures.push_back(std::move(pic));
    }
    QCpuImagePreload::preloadList(pictures, _entry.wrap([this] { _loadArt(); }));
}

void CModuleWorldMapChapter::_loadArt() {
    // The class is looked up directly in _show, so its bundle has to be loaded by then.
    CClass::loadBundle({FRONT_BUNDLE, bundleName(_chapter)}, nullptr, _entry.wrap([this] { _show(); }));
}

void CModuleWorldMapChapter::_show() {
    auto cls = CClass::getClassDirect(className(_chapter), bundleName(_chapter));
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        // Without its art the map cannot be shown: the world map stays.
        logError("no " + className(_chapter) + " in " + bundleName(_chapter) + "; the chapter map is not shown");
        _loading.exit();
        _entry.reset();
        // Nothing has been pushed at this point, so leaving removes no scene.
        CEngine::exitModule(NAME);
        return;
    }
    auto background = std::make_shared<QCpuImageLoader>("chapterBG");
    background->setImageSource(backgroundName(_chapter));
    _view = std::make_shared<WorldMapChapterView>(art, _chapter, background);
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    _loading.exit();
    // Set before the push, so mainView already answers while the director is bringing the scene
    // up.
    _shown = true;
    QELDirector::o().pushScene(_scene);
}

void CModuleWorldMapChapter::onExit(const Params& params) {
    // An exit without an enter is ignored, so the base class is not told of it.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleWorldMapChapter::_takeDown() {
    // Pending preloads and bundle loads are cut off before the members they would use are emptied.
    _entry.reset();
    _loading.exit();
    _shown = false;
    _params = nullptr;
    // Moving both out leaves the members null, so a call that comes back here during the drop
    // finds nothing to take down twice.
    auto scene = std::move(_scene);
    auto view = std::move(_view);
    _scene.reset();
    _view.reset();
    // Covered by a screen opened over it, or never shown: only this scene goes.
    if (scene) QELDirector::o().dropScene(scene);
    // Dropping the scene may leave the view attached to its layer, so it is detached only if it
    // still has a parent.
    if (view && view->parent()) view->removeFromParent(true);
}

void CModuleWorldMapChapter::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
