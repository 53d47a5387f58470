#include "game/ui/story/WorldMapChapterView.h"

#include <algorithm>

#if __has_include("game/ui/story/ChapterGuideScripts.h")
#include "game/ui/story/ChapterGuideScripts.h"
#else
namespace zentrove {
// Until the tutorial scripts land: nothing to run.
class ChapterGuideScripts {
public:
    explicit ChapterGuideScripts(WorldMapChapterView&) {}
    void startGuide() {}
    void checkGuide5() {}
    void checkGuideFirstInCardUp() {}
    bool unlockEightCardGuide() { return false; }
    void guideFreeFight2() {}
    void startTowerGuide_1() {}
    void overTowerGuide_1() {}
};
}  // namespace zentrove
#endif

namespace zentrove {

WorldMapChapterView::WorldMapChapterView(DisplayObjectPtr art, int chapter, DisplayObjectPtr background)
    : QCpuLayer(NAME), _art(std::move(art)), _chapter(chapter), _background(std::move(background)) {}

WorldMapChapterView::~WorldMapChapterView() = default;

void WorldMapChapterView::onInitialize() { _guideScripts = std::make_unique<ChapterGuideScripts>(*this); }

void WorldMapChapterView::onDispose() {
    _listening.clear();
    _guideScripts.reset();
}

void WorldMapChapterView::addButtonSound(platform::display::DisplayObject&) {}

void WorldMapChapterView::lockMoveMap(bool) {}
void WorldMapChapterView::refreshUI() {}

void WorldMapChapterView::boundCheck(double d, bool, double) { setMapOffset(mapOffset() + d); }

double WorldMapChapterView::mapOffset() const { return _art ? _art->x() : 0; }

void WorldMapChapterView::setMapOffset(double x) {
    if (_art) _art->setX(std::clamp(x, MIN_OFFSET, 0.0));
}

bool WorldMapChapterView::towerButtonShown() const { return _towerBtn && _towerBtn->visible(); }

LevelItem* WorldMapChapterView::levelItem(int level) {
    if (level < 1 || level > static_cast<int>(_levelItems.size())) return nullptr;
    return _levelItems[static_cast<size_t>(level - 1)].get();
}

void WorldMapChapterView::takeSnapshot() {}

void WorldMapChapterView::startGuide() {
    if (_guideScripts) _guideScripts->startGuide();
}
void WorldMapChapterView::checkGuide5() {
    if (_guideScripts) _guideScripts->checkGuide5();
}
void WorldMapChapterView::checkGuideFirstInCardUp() {
    if (_guideScripts) _guideScripts->checkGuideFirstInCardUp();
}
bool WorldMapChapterView::unlockEightCardGuide() { return _guideScripts && _guideScripts->unlockEightCardGuide(); }
void WorldMapChapterView::guideFreeFight2() {
    if (_guideScripts) _guideScripts->guideFreeFight2();
}
void WorldMapChapterView::startTowerGuide_1() {
    if (_guideScripts) _guideScripts->startTowerGuide_1();
}
void WorldMapChapterView::overTowerGuide_1() {
    if (_guideScripts) _guideScripts->overTowerGuide_1();
}

}  // namespace zentrove
