#include "game/module/story/CModuleWorldMapChapter.h"

#include <string>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/ui/story/WorldMapChapterView.h"

namespace zentrove {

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

WorldMapChapterView* CModuleWorldMapChapter::mainView() const { return _shown ? _view.get() : nullptr; }

void CModuleWorldMapChapter::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _params = params;
}

void CModuleWorldMapChapter::_loadArt() {}
void CModuleWorldMapChapter::_show() {}

void CModuleWorldMapChapter::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleWorldMapChapter::_takeDown() {
    _entry.reset();
    _loading.exit();
    _shown = false;
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleWorldMapChapter::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
