/*
 * Builds one chapter's map and plays what happens on it after a battle. The build places art,
 * hero, path, level items and front overlay from the stored progress, and a GPU scroller moves a
 * snapshot of the art while the real art is hidden. Server pushes only queue records in
 * _updatedLevelArr; refreshUI later locks the map and plays them as a chain of callbacks: star,
 * map move, reveal and path, hero walk, unlock. The flags _isRefreshUI, _isUpLevelItem and
 * _isHeroMove hold back tutorials during that chain, so each ending must clear them before it asks
 * for a guide.
 */
#include "game/ui/story/WorldMapChapterView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/CDataStoryProgress.h"
#include "game/data/story/StoryHeroAnimConfig.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/BattleAccountView.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "game/ui/story/ChapterGuideScripts.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/MapScrollContainer.h"
#include "game/ui/story/StoryEvent.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TimelineClip.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::TweenLib;
using platform::display::DisplayEvents;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TimelineClip;

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[WorldMapChapterView] ") + what); }

// A field that is absent or not a number reads as 0, so callers can pass an empty record and test
// for 0 instead of checking the record first.
int intOf(const Json& record, const char* key) {
    return TableValue::wholeInt(TableValue::numberOr(TableValue::cell(record, key), 0));
}

// Without a running Runtime the time stands at 0; stepFrame then measures no elapsed time and
// moves no clip.
double nowMs() {
    auto* rt = platform::Runtime::current();
    return rt ? rt->clock().nowMillis() : 0;
}

// Null in gives null out, here and in childOf, so lookups can be chained through art that lacks a
// part and tested once at the end.
std::shared_ptr<DisplayObjectContainer> containerOf(const DisplayObjectPtr& node) {
    return std::dynamic_pointer_cast<DisplayObjectContainer>(node);
}

DisplayObjectPtr childOf(const DisplayObjectPtr& parent, const std::string& name) {
    auto c = containerOf(parent);
    return c ? c->getChildByName(name) : nullptr;
}

std::weak_ptr<platform::PropertyObject> target(const DisplayObjectPtr& p) { return p; }

// Takes taps or not, with everything inside it.
void setTaps(DisplayObject& node, bool on) {
    // A container's own flag does not silence its children, so both flags must change together or
    // buttons inside the node would still react.
    node.setMouseEnabled(on);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&node)) c->setMouseChildren(on);
}

// The "map" percentage of the player's level, as a fraction; none without its row.
std::optional<double> mapPercent(int playerLevel) {
    // A row with "map" 50 gives 0.5. A missing table or row gives no value, which the income
    // calculation turns into an income of 0.
    auto table = JsonManager::o().getJson("playerLevelup", false);
    if (!table || !table->is_array()) return std::nullopt;
    for (const auto& row : *table) {
        const auto level = TableValue::number(TableValue::cell(row, "level"));
        if (level && TableValue::wholeInt(*level) == playerLevel)
            return TableValue::numberOr(TableValue::cell(row, "map"), 0) / 100;
    }
    return std::nullopt;
}

int chapterIncomeRow(int chapter) {
    auto table = JsonManager::o().getJson("chapterIncomeConfig", false);
    if (!table || !table->is_array()) return 0;
    for (const auto& row : *table) {
        const auto id = TableValue::number(TableValue::cell(row, "chapterid"));
        if (id && TableValue::wholeInt(*id) == chapter)
            return TableValue::wholeInt(TableValue::numberOr(TableValue::cell(row, "income"), 0));
    }
    return 0;
}

}  // namespace

// Only stores what it is given. Children, listeners and the tutorial scripts come in onInitialize,
// so the view shows nothing before that.
WorldMapChapterView::WorldMapChapterView(DisplayObjectPtr art, int chapter, DisplayObjectPtr background)
    : QCpuLayer(NAME), _art(std::move(art)), _chapter(chapter), _background(std::move(background)) {
    setName(NAME);
}

// Timers and listeners hold callbacks that use this object, and the scripts hold a reference to
// it, so all of them go before the members are destroyed.
WorldMapChapterView::~WorldMapChapterView() {
    _timers.cancelAll();
    _listening.clear();
    _guideScripts.reset();
}

// ---------------------------------------------------------------- numbers

int WorldMapChapterView::calCrtChapterIncome(const Json& records, int chapter, int playerLevel) {
    const auto percent = mapPercent(playerLevel);
    if (!percent) return 0;
    const int income = chapterIncomeRow(chapter);
    double total = 0;
    if (!records.is_array()) return 0;
    // The running total is cut to a whole number after each record, not once at the end, so the
    // order of records can matter. With income 15 and percent 0.5, a 3-star record gives 22.5, cut
    // to 22; a 1-star record then gives 29.5, cut to 29, while a single cut at the end would give
    // 30.
    for (const auto& r : records) total = std::trunc(total + intOf(r, "passHardType") * income * *percent);
    return TableValue::wholeInt(total);
}

int WorldMapChapterView::starsOf(const Json& records) {
    int stars = 0;
    if (records.is_array())
        for (const auto& r : records) stars += intOf(r, "passHardType");
    return stars;
}

std::string WorldMapChapterView::towerAnnouncement(int chapter) {
    switch (chapter) {
        case 2: return "远古矿洞开启";
        case 3: return "烈焰神殿开启";
        case 4: return "法老墓穴";
        default: return "新副本开启";
    }
}

// The event names the level before the one reached: chapter 1, level 5 gives "EVENT_C1_C14PASS".
// Other chapters, level 1 and levels above 9 give an empty string, which the caller takes as
// nothing to report.
std::string WorldMapChapterView::levelReachedEvent(int chapter, int level) {
    if (chapter != 1 || level < 2 || level > 9) return "";
    return "EVENT_C1_C1" + std::to_string(level - 1) + "PASS";
}

// Holds only for a record of the chapter's closing level whose passHardType is exactly 1. Level 16
// of chapter 1 with 1 counts; the same level with 2 or 3 does not, so later and better passes do
// not offer the share again.
bool WorldMapChapterView::completesChapter(const Json& record) {
    const int c = intOf(record, "mapStageId");
    const int l = intOf(record, "stageLevelId");
    if (intOf(record, "passHardType") != 1) return false;
    switch (c) {
        case 1: return l == 16;
        case 2:
        case 3:
        case 4: return l == 17;
        case 5: return l == 18;
        default: return false;
    }
}

// Groups are stored by position, with chapter 1 at index 0. A chapter out of range or a group that
// is not an array gives an empty array, so callers can always loop over the result.
Json WorldMapChapterView::chapterRecords() const {
    const Json groups = CEngine::getData("CDataStoryProgress");
    if (!groups.is_array() || _chapter < 1 || static_cast<size_t>(_chapter) > groups.size()) return Json::array();
    const auto& p = groups[static_cast<size_t>(_chapter - 1)];
    return p.is_array() ? p : Json::array();
}

// Works from the stored progress, so new records must be in CDataStoryProgress before this is
// called. The star total allows three per level: 16 levels give 48.
void WorldMapChapterView::updateNumbers() {
    const Json records = chapterRecords();
    const int playerLevel = intOf(CEngine::getData("CDataUserInfo"), "level");
    _income = calCrtChapterIncome(records, _chapter, playerLevel);
    _stars = starsOf(records);
    if (_front) {
        _front->updateComeIn(_income);
        _front->updateProgress(_stars, _levelCount * 3);
    }
}

// ---------------------------------------------------------------- building

void WorldMapChapterView::onInitialize() {
    _guideScripts = std::make_unique<ChapterGuideScripts>(*this);
    build();
}

namespace {

// Uses the module if it is already initialised, otherwise enters it and looks it up again. The
// second lookup can still yield null, so callers must test the result.
template <class T>
T* dataModule(const char* name) {
    auto& manager = CEngine::sharedEngine().dataManager();
    if (auto* m = manager.getDataModuleAs<T>(name); m && m->isInit()) return m;
    CEngine::enterDataModule(name);
    return manager.getDataModuleAs<T>(name);
}

}  // namespace

void WorldMapChapterView::build() {
    auto* story = dataModule<CDataStory>("CDataStory");
    _levelCount = story ? story->getNumOfChaptLevel(_chapter) : 0;
    auto artBox = containerOf(_art);
    // Nothing below works without a container. On this return _built stays false and hearEvents is
    // not reached, so refreshUI does nothing for this view.
    if (!artBox) {
        logError("chapter " + std::to_string(_chapter) + " has no art: nothing to show");
        return;
    }

    // 1. A see-through cover of the whole screen, so that a tap anywhere reaches the view.
    auto cover = std::make_shared<platform::display::Sprite>();
    cover->setName("hitCover");
    cover->graphics().beginFill(0x000000, 0);
    cover->graphics().drawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    cover->graphics().endFill();
    _hitCover = cover;
    // Goes in before the art so that it lies beneath it: parts of the art get a tap first, and the
    // cover catches only what they leave.
    addChild(cover);
    addChild(_art);
    _mapLayer = containerOf(artBox->getChildByName("map_bg_layer"));
    if (!_mapLayer) logError("the art of chapter " + std::to_string(_chapter) + " lacks map_bg_layer");
    if (_background) {
        // Being inside the map layer, the picture moves with the art and is part of the snapshot
        // that takeSnapshot draws.
        if (auto holder = containerOf(childOf(_mapLayer, "chapterMapImagePos"))) holder->addChild(_background);
        else logError("the art lacks chapterMapImagePos: no background picture");
    }

    // 2. The GPU scroller under the classic tree.
    _scroller = std::make_shared<MapScrollContainer>();
    // The scroller becomes a child of the GPU scene, not of this view, so removing the view does
    // not remove it; onDispose has to take it out.
    if (auto gpu = QELDirector::o().currentGpuScene()) gpu->normalLayer().addChild(_scroller);
    _listening.listen(*_scroller, MapScrollContainer::SCROLL_START, [this] { onScrollStart(); });
    _listening.listen(*_scroller, MapScrollContainer::SCROLL_COMPLETE, [this] { onScrollEnd(); });

    // 3. The progress.
    const Json groups = CEngine::getData("CDataStoryProgress");
    const Json records = chapterRecords();
    // The last record of the group counts as the furthest level, so the hero's place and the
    // buttons shown depend on the order of the records.
    _latest = records.empty() ? Json() : records.back();
    const int latestLevel = intOf(_latest, "stageLevelId");
    if (records.empty()) logError("no progress in chapter " + std::to_string(_chapter));

    // 4. Hero and path at the latest level's stop frame.
    _heroNode = artBox->getChildByName("moveHero");
    _heroClip = dynamic_cast<TimelineClip*>(_heroNode.get());
    _pathNode = childOf(_mapLayer, "pathLineMC");
    _pathClip = dynamic_cast<TimelineClip*>(_pathNode.get());
    int frame = 1;
    if (latestLevel > 0) {
        // The row's herostopfps is the frame at which hero and path rest for this level. Frames
        // count from 1, so a missing or zero value is raised to 1.
        const Json walk = StoryHeroAnimConfig::inst().getHeroAnimConfig(_chapter, latestLevel);
        if (walk.is_null())
            logError("no walk row for level " + std::to_string(_chapter) + "-" + std::to_string(latestLevel) +
                     ": the hero stands at frame 1");
        else frame = std::max(1, intOf(walk, "herostopfps"));
    }
    if (_heroClip) _heroClip->gotoAndStop(frame);
    if (_pathClip) _pathClip->gotoAndStop(frame);
    if (_heroNode) setTaps(*_heroNode, false);
    // Read from the last progress group, falling back to this chapter when that group is empty.
    // The hero stands only on the newest map: with chapter 3 as the latest, the map of chapter 2
    // hides it.
    int latestChapter = _chapter;
    if (groups.is_array() && !groups.empty() && groups.back().is_array() && !groups.back().empty())
        latestChapter = intOf(groups.back()[0], "mapStageId");
    if (_heroNode) _heroNode->setVisible(_chapter >= latestChapter);

    // 5. Tower and dig site.
    _towerContainer = artBox->getChildByName("towerBtnContainer");
    _towerBtn = childOf(_towerContainer, "towerBtn");
    _digBtn = artBox->getChildByName("digBtn");
    _digHitArea = artBox->getChildByName("hitareaMC");
    // The area's position is in the art's coordinates and must be converted to the dig site's own
    // before it changes parent, or it would jump. With an unscaled site at (100, 50), an area at
    // (130, 70) ends up at (30, 20).
    if (auto digClip = containerOf(_digBtn); _digHitArea && dynamic_cast<TimelineClip*>(_digBtn.get())) {
        // The touch area joins the dig site, so a press on it is a press on the site; it takes none itself.
        const auto at = _digBtn->transformationMatrix().inverted().apply({_digHitArea->x(), _digHitArea->y()});
        artBox->removeChild(_digHitArea);
        _digHitArea->setX(at.x);
        _digHitArea->setY(at.y);
        _digHitArea->setMouseEnabled(false);
        digClip->addChildAt(_digHitArea, 0);
    } else {
        _digHitArea.reset();
    }
    // The tower needs level 10 or higher and the dig site level 7 or higher. With level 8 as the
    // latest, only the dig site shows.
    setTowerShown(latestLevel > 9);
    setDigShown(latestLevel > 6);

    // 6. The front overlay above the art.
    _front = std::make_shared<WorldMapChapterFrontView>();
    addChild(_front);

    // 7, 8. One hidden item per level, back on top of the map layer.
    for (int l = 1; l <= _levelCount; ++l) {
        auto clip = std::dynamic_pointer_cast<platform::display::MovieClip>(
            childOf(_mapLayer, "stageonelevel" + std::to_string(l)));
        if (!clip) {
            logError("the art lacks stageonelevel" + std::to_string(l));
            // The empty entry keeps the positions in step, because levelItem finds level n at
            // index n - 1.
            _levelItems.push_back(nullptr);
            continue;
        }
        auto item = std::make_shared<LevelItem>(clip);
        item->hide();
        _mapLayer->addChild(item);
        if (l == 7) item->checkFn = [this] { return unlockEightCardGuide(); };
        // One boss entry among the three difficulties is enough to mark the whole level. The mark
        // later makes revealAndDrawPath show the item without a fade.
        bool boss = false;
        for (int d = 1; d <= 3 && story; ++d) boss = boss || story->isBossLevel(CDataStory::levelId(_chapter, l, d));
        item->isBossLevel = boss;
        _levelItems.push_back(item);
    }

    // 9. The reached levels.
    for (const auto& r : records) {
        auto* item = levelItem(intOf(r, "stageLevelId"));
        if (!item) continue;
        item->show();
        item->update(r, false);
    }

    // 10, 11.
    _front->checkGuide();
    updateNumbers();
    _front->setChapterName(_chapter);
    // The offset has to be set before the snapshot, because takeSnapshot passes the current offset
    // on to the scroller.
    followMap();
    takeSnapshot();
    _built = true;

    // 12, 13.
    hearEvents();
    startGuide();
}

void WorldMapChapterView::hearEvents() {
    auto& bus = CEventBus::sharedBus();
    _listening.listen(bus, StoryEvent::CHOOSE_HARD, [this](platform::Event& e) { onChooseHard(e.data()); });
    _listening.listen(bus, StoryEvent::BACK_TO_MAP, [this] { refreshUI(); });
    // The handler is kept in a member because CRemoteCall is shared and outlives this view;
    // onDispose needs the same handler to remove it.
    _pushAction = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { onNewLevelPush(body); }));
    CRemoteCall::o().addEventListener(PUSH_NEW_LEVEL, _pushAction);
    if (_towerBtn)
        _listening.listen(*_towerBtn, MouseEvent::CLICK, [this](platform::Event& e) {
            // Keeps the click from bubbling up to the view's own click listener, which would run
            // onViewTap as well. The dig site's handler does the same.
            e.stopPropagation();
            onTowerTap();
        });
    auto digTap = [this](platform::Event& e) {
        e.stopPropagation();
        onDigTap();
    };
    if (_digBtn) _listening.listen(*_digBtn, MouseEvent::CLICK, digTap);
    _listening.listen(*this, MouseEvent::CLICK, [this] { onViewTap(); });
}

DisplayObjectPtr WorldMapChapterView::heroFigure() const { return childOf(_heroNode, "hero"); }

// Any tap that reaches the view clears the "guide5" picture, but only while it sits directly in
// the layer above; under another parent it is left alone.
void WorldMapChapterView::onViewTap() {
    auto guide = GuideManager::inst().getGuideAsset("guide5");
    auto& above = QCpuRootNode::o().aboveLayer();
    if (guide && guide->parent() == &above) above.removeChild(guide);
}

// The view itself listens for clicks across the whole screen, so giving it the click sound would
// make every tap on the map sound like a button.
void WorldMapChapterView::addButtonSound(DisplayObject& object) {
    if (&object == this) return;
    addClickSound(object);
}

// ---------------------------------------------------------------- moving the map

double WorldMapChapterView::mapOffset() const { return _art ? _art->x() : 0; }

void WorldMapChapterView::setMapOffset(double x) {
    if (!_art) return;
    // A move still running would overwrite the new position on its next update, so it is stopped
    // first.
    TweenLib::killTweensOf(_art.get());
    _art->setX(std::clamp(x, MIN_OFFSET, 0.0));
}

// Here d is a shift from the current position, not a target. The result stays between MIN_OFFSET
// and 0, where 0 shows the map's left edge: from -100, a shift of 150 would give 50 and is cut to
// 0.
void WorldMapChapterView::boundCheck(double d, bool tween, double time) {
    if (!_art) return;
    const double to = std::clamp(_art->x() + d, MIN_OFFSET, 0.0);
    if (tween) TweenLib::to(target(_art), time, {.props = {{"x", to}}});
    else setMapOffset(to);
}

void WorldMapChapterView::followMap() {
    if (auto figure = heroFigure(); figure && _heroNode && figure->x() > MIDDLE_X) {
        const double screenX = figure->localToGlobal({0, 0}).x;
        boundCheck(MIDDLE_X - screenX);
    }
    if (auto* item = levelItem(intOf(_latest, "stageLevelId"))) {
        if (auto icon = item->getLevelIconDisplayObject(); icon && icon->x() > MIDDLE_X)
            boundCheck(MIDDLE_X - icon->x());
    }
}

void WorldMapChapterView::takeSnapshot() {
    if (!_art || !_scroller) return;
    // The scroller moves this picture, not the live art, so any change to the art needs a new
    // snapshot or scrolling shows the old state. Its scroll position is the offset with the sign
    // turned: an offset of -300 is position 300.
    _scroller->setTexture(CToolGpuImage::drawCpuToTexture(*_art));
    _scroller->setHorizontalScrollPosition(-mapOffset());
}

void WorldMapChapterView::onScrollStart() {
    if (_art) _art->setVisible(false);
}

void WorldMapChapterView::onScrollEnd() {
    if (!_art) return;
    // The art takes over the scroller's final position while still hidden; shown first, it would
    // appear at the place where the scroll began.
    setMapOffset(-_scroller->horizontalScrollPosition());
    _art->setVisible(true);
}

// ---------------------------------------------------------------- locking

void WorldMapChapterView::lockMoveMap(bool lock) {
    if (_scroller) _scroller->setTouchable(!lock);
}

void WorldMapChapterView::lockInteractive() {
    // Closes every way in at once: scrolling, level items, tower, dig site and front overlay. It
    // is a plain flag, not a count, so a single unLockInteractive opens everything however often
    // this was called.
    _locked = true;
    lockMoveMap(true);
    for (auto& item : _levelItems)
        if (item) item->removeListener();
    if (_towerBtn) setTaps(*_towerBtn, false);
    if (_digBtn) setTaps(*_digBtn, false);
    if (_front) _front->setInteractive(false);
}

void WorldMapChapterView::unLockInteractive() {
    _locked = false;
    lockMoveMap(false);
    for (auto& item : _levelItems)
        if (item) item->addListener();
    if (_towerBtn) setTaps(*_towerBtn, true);
    if (_digBtn) setTaps(*_digBtn, true);
    if (_front) _front->setInteractive(true);
}

void WorldMapChapterView::setTowerShown(bool shown) {
    if (_towerBtn) _towerBtn->setVisible(shown);
    if (_towerContainer) _towerContainer->setVisible(shown);
}

// Button and container are separate nodes and either can hide the button, so both are checked; art
// without a container depends on the button alone.
bool WorldMapChapterView::towerButtonShown() const {
    return _towerBtn && _towerBtn->visible() && (!_towerContainer || _towerContainer->visible());
}

void WorldMapChapterView::setDigShown(bool shown) {
    if (_digBtn) _digBtn->setVisible(shown);
}

// Levels count from 1. The result is null for a number out of range and for a level whose clip the
// art lacks, so each caller must test it.
LevelItem* WorldMapChapterView::levelItem(int level) {
    if (level < 1 || level > static_cast<int>(_levelItems.size())) return nullptr;
    return _levelItems[static_cast<size_t>(level - 1)].get();
}

// ---------------------------------------------------------------- taps and pushes

void WorldMapChapterView::onChooseHard(const Json& record) {
    CEngine::enterModule(DIFFICULTY_MODULE, {{"pickedStageLevel", intOf(record, "stageLevelId")},
                                             {"currentStage", intOf(record, "mapStageId")},
                                             {"currentDifficult", intOf(record, "passHardType")}});
}

void WorldMapChapterView::onTowerTap() {
    if (_locked) return;
    // The tutorial moves on before the tower module opens, and its glow is taken off the button at
    // the same time.
    if (!GuideService::inst().isGuide("guide_tower", 2)) {
        GuideService::inst().nextGuide("guide_tower");
        if (_towerBtn) TipEffectManager::removeTipEffect(*_towerBtn);
    }
    CEngine::enterModule(TOWER_MODULE, {{"towerId", _chapter}});
}

void WorldMapChapterView::onDigTap() {
    if (_locked || _chapter == NO_DIG_CHAPTER) return;
    CEngine::enterModule(DIG_MODULE, {{"chapter", _chapter}});
}

void WorldMapChapterView::onNewLevelPush(const Json& body) {
    const auto& record = TableValue::cell(body, "data");
    if (!record.is_object()) {
        logError("a storyNewLevel push without its record: " + body.dump());
        return;
    }
    // The record is only queued here; refreshUI plays it later. The stored progress is updated
    // next, because _latest and the numbers below are both read back from it.
    _updatedLevelArr.push_back(record);
    if (auto* progress = dataModule<CDataStoryProgress>("CDataStoryProgress")) progress->updateProgress(record);
    if (const Json records = chapterRecords(); !records.empty()) _latest = records.back();
    updateNumbers();
}

// ---------------------------------------------------------------- the refresh

void WorldMapChapterView::refreshUI() {
    // A second call during a running refresh is ignored, since it would reorder the queue that the
    // later steps read by position. When a new challenge is pending the queue stays untouched for
    // the next call.
    if (!_built || _isRefreshUI) return;
    if (BattleAccountView::_isChallengeAgine) return;
    if (_updatedLevelArr.empty()) {
        startGuide();
        return;
    }
    _isRefreshUI = true;
    lockInteractive();

    // The newly opened level goes last.
    for (size_t i = _updatedLevelArr.size(); i-- > 0;) {
        // Later steps expect the passed level at index 0 and the newly opened one after it. A
        // queue of [new, passed] becomes [passed, new]; with no record marked "1" the order stays
        // as it was.
        if (TableValue::text(TableValue::cell(_updatedLevelArr[i], "isNew")) != "1") continue;
        Json fresh = _updatedLevelArr[i];
        _updatedLevelArr.erase(_updatedLevelArr.begin() + static_cast<std::ptrdiff_t>(i));
        _updatedLevelArr.push_back(std::move(fresh));
        break;
    }

    const Json a = _updatedLevelArr[0];
    if (completesChapter(a)) offerShare(intOf(a, "mapStageId"));

    _isUpLevelItem = true;
    // A record of another chapter gives no item, so the level with the same number on this map is
    // not changed by mistake.
    auto* item = intOf(a, "mapStageId") == _chapter ? levelItem(intOf(a, "stageLevelId")) : nullptr;
    const int stars = intOf(a, "passHardType");
    if (!item || stars < 1 || stars > 3) {
        // No star to play (nothing passed, or a level this map does not show): the flow goes on.
        if (!item) logError("no level item for the passed record " + a.dump());
        if (item) item->update(a, false);
        afterStar();
        return;
    }
    item->update(a, true, _timers.wrap([this] { afterStar(); }));
}

// Chapters 1 to 5 pick the name at index chapter - 1, so 3 uses "CHAPTER_NAME_TRI". Any other
// number returns before the array is read.
void WorldMapChapterView::offerShare(int chapter) {
    static const char* names[] = {"CHAPTER_NAME_ONE", "CHAPTER_NAME_TWO", "CHAPTER_NAME_TRI", "CHAPTER_NAME_FOUR",
                                  "CHAPTER_NAME_FIVE"};
    if (chapter < 1 || chapter > 5) return;
    auto& lang = CToolLanguage::o();
    const Json params = {{"value1", lang.getLanguageString(names[chapter - 1])},
                         {"productName", CApplicationConfig::o().productName()}};
    CEngine::enterModule(SHARE_MODULE, {{"style", 1},
                                        {"defaultTxt", lang.getLanguageString("WEIBO_SHARE_CHAPTERPASS2", params)},
                                        {"alternativeTxt", lang.getLanguageString("WX_SHARE_CHAPTERPASS2", params)},
                                        {"source", {{"type", "chapter"}, {"cptnum", chapter}}}});
}

void WorldMapChapterView::afterStar() {
    _isUpLevelItem = false;
    // With one record no new level was opened, so there is no walk and the refresh ends here. This
    // also guarantees that index 1 exists below. The flag is cleared before checkToStartGuide,
    // which would otherwise return at once.
    if (_updatedLevelArr.size() == 1) {
        takeSnapshot();
        unLockInteractive();
        _updatedLevelArr = Json::array();
        _isRefreshUI = false;
        checkToStartGuide();
        return;
    }
    const Json b = _updatedLevelArr[1];
    const int bc = intOf(b, "mapStageId");
    const int bl = intOf(b, "stageLevelId");
    if (const auto event = levelReachedEvent(bc, bl); !event.empty()) UmengameManager::Event(event);
    // The announcement appears only when level 10 of a chapter after the first has just opened,
    // still without a pass. For chapter 2, level 10 brings it up; level 12 shows the tower
    // silently through the next test.
    if (bl == 10 && bc > 1 && intOf(b, "passHardType") == 0) {
        setTowerShown(true);
        RewardBoxMsg::popWithData(towerAnnouncement(bc));
    }
    if (bl > 9 && bc > 1) setTowerShown(true);
    if (bl > 6) setDigShown(true);
    if (bc != _chapter) {
        // The world map takes over: it closes this map and walks on to the next chapter.
        CEventBus::sharedBus().dispatchEventWith(MOVE_HERO);
        return;
    }
    walkTo(b);
}

void WorldMapChapterView::walkTo(const Json& record) {
    const int level = intOf(record, "stageLevelId");
    auto* item = levelItem(level);
    const Json walk = StoryHeroAnimConfig::inst().getHeroAnimConfig(_chapter, level);
    _isHeroMove = true;
    // Without an item or a walk row there is nothing to animate. The level is still shown where
    // possible, and walkEnded must run, or the map would stay locked.
    if (!item || walk.is_null()) {
        logError("level " + std::to_string(_chapter) + "-" + std::to_string(level) +
                 (item ? " has no walk row" : " has no level item") + ": no walk");
        if (item) {
            item->update(record, false);
            item->show();
            item->removeListener();
        }
        walkEnded();
        return;
    }
    // Record and row are kept in members because the steps that use them run later, after this
    // call has returned; sideDone reads the frames from _walkRow.
    _walkTarget = record;
    _walkRow = walk;
    item->update(record, false);
    double cx = 0;
    if (auto icon = item->getLevelIconDisplayObject()) cx = icon->x();
    // Puts the icon in the middle as far as the edges allow. An icon 100 right of MIDDLE_X asks
    // for an offset of -100; one to the left of it asks for a positive offset and gets 0.
    const double to = std::clamp(MIDDLE_X - cx, MIN_OFFSET, 0.0);
    // Then the level comes to the middle of the screen as far as the map goes, and a short wait.
    auto afterMove = _timers.wrap(
        [this] { _timers.after(WALK_WAIT_SECONDS * 1000, [this] { revealAndDrawPath(_walkTarget, _walkRow); }); });
    // When the map is already in place the tween is skipped and the next step called directly.
    if (to == mapOffset()) {
        afterMove();
        return;
    }
    TweenLib::to(target(_art), MOVE_SECONDS, {.props = {{"x", to}}, .onComplete = afterMove});
}

void WorldMapChapterView::revealAndDrawPath(const Json& record, const Json& walk) {
    const int level = intOf(record, "stageLevelId");
    auto* item = levelItem(level);
    const int start = std::max(1, intOf(walk, "herostartfps"));
    const int stop = intOf(walk, "herostopfps");
    if (stop <= start) {
        // The hero could never get there: it stands at the stop frame at once.
        logError("walk row of level " + std::to_string(_chapter) + "-" + std::to_string(level) +
                 " stops at or before its start");
        if (item) {
            item->show();
            item->removeListener();
        }
        if (_pathClip) _pathClip->gotoAndStop(std::max(1, stop));
        if (_heroClip) _heroClip->gotoAndStop(std::max(1, stop));
        walkEnded();
        return;
    }
    // Must be set before either side starts: a boss level or a missing item calls shown at once,
    // and that already counts one side down.
    _sidesLeft = 2;
    // The reveal.
    auto shown = [this, level] {
        if (auto* it = levelItem(level)) {
            it->setAlpha(1);
            it->show();
            it->removeListener();
        }
        sideDone();
    };
    if (item && !item->isBossLevel) {
        // Made visible at alpha 0 so that the fade has something to bring up after the wait;
        // without the alpha the item would pop in at once.
        item->setAlpha(0);
        item->setVisible(true);
        auto node = _levelItems[static_cast<size_t>(level - 1)];
        _timers.after(REVEAL_WAIT_SECONDS * 1000, [this, node, shown] {
            TweenLib::to(target(node), REVEAL_FADE_SECONDS,
                         {.props = {{"alpha", 1}}, .onComplete = _timers.wrap(shown)});
        });
    } else {
        shown();
    }
    // The path.
    auto& bus = CEventBus::sharedBus();
    // Removes the listeners of PATH_COMPLETE as soon as it fires, so that the event counts down
    // _sidesLeft only once per walk.
    _pathComplete = platform::listener([this] {
        CEventBus::sharedBus().removeEventListeners(PATH_COMPLETE);
        sideDone();
    });
    bus.addEventListener(PATH_COMPLETE, _pathComplete);
    // The path ends one frame before the hero's stop frame: a row from 10 to 20 draws the path
    // over 10 to 19 and then walks the hero over 10 to 20.
    step(_pathStep, _pathClip, start, stop - 1, PATH_FPS,
         [] { CEventBus::sharedBus().dispatchEventWith(PATH_COMPLETE); });
}

void WorldMapChapterView::sideDone() {
    // Reveal and path can finish in either order. The first to finish only lowers the count from 2
    // to 1; the second starts the hero, so it never walks on an unfinished path.
    if (--_sidesLeft > 0) return;
    moveHeroMC(std::max(1, intOf(_walkRow, "herostartfps")), intOf(_walkRow, "herostopfps"));
}

void WorldMapChapterView::moveHeroMC(int start, int stop) {
    step(_heroStep, _heroClip, start, stop, HERO_FPS, [this] { walkEnded(); });
}

void WorldMapChapterView::walkEnded() {
    // The level has to be read before the queue is emptied below. With fewer than two records it
    // is 0 and the tower test fails.
    const int level = intOf(_updatedLevelArr.size() > 1 ? _updatedLevelArr[1] : Json(), "stageLevelId");
    _isRefreshUI = false;
    _isHeroMove = false;
    _updatedLevelArr = Json::array();
    checkToStartGuide();
    if (level > 9 && !GuideService::inst().isGuide("guide_tower", 1)) {
        setTowerShown(true);
        startTowerGuide_1();
    }
    // Taken after the walk and after the tower may have appeared, so that the scroller's picture
    // includes both when scrolling is allowed again.
    takeSnapshot();
    unLockInteractive();
}

void WorldMapChapterView::checkToStartGuide() {
    if (_isRefreshUI || _isUpLevelItem || _isHeroMove) return;
    startGuide();
}

// ---------------------------------------------------------------- frame stepping

void WorldMapChapterView::step(Stepper& stepper, TimelineClip* clip, int start, int stop, double rate,
                               std::function<void()> onEnd) {
    // A stepper drives one clip at a time; dropping the earlier run first keeps two listeners from
    // moving the same clip.
    stopStepper(stepper);
    auto* node = dynamic_cast<DisplayObject*>(clip);
    if (!clip || !node) {
        logError("a walk clip is missing: its step ends at once");
        if (onEnd) _timers.after(0, std::move(onEnd));
        return;
    }
    clip->gotoAndStop(start);
    // Nothing to play, for example when a path from 10 to 11 is passed in as 10 to 10. The clip
    // goes to its end frame and onEnd still runs, through a timer, so the chain does not stall.
    if (start >= stop) {
        clip->gotoAndStop(stop);
        if (onEnd) _timers.after(0, std::move(onEnd));
        return;
    }
    stepper.clip = clip;
    stepper.node = node->shared_from_this();
    stepper.start = start;
    stepper.stop = stop;
    stepper.rate = rate;
    stepper.lastStep = nowMs();
    stepper.onEnd = std::move(onEnd);
    // The listener keeps this address, so the stepper must outlive it. Both steppers in use are
    // members of the view.
    Stepper* s = &stepper;
    stepper.watch = platform::listener([this, s] { stepFrame(*s); });
    node->addEventListener(DisplayEvents::ENTER_FRAME, stepper.watch);
}

void WorldMapChapterView::stepFrame(Stepper& stepper) {
    if (!stepper.clip) return;
    const double now = nowMs();
    // Moves one frame at most per screen frame, once the time per step has passed; a rate of 10
    // needs more than 100 ms. Time left over is not carried on, so a slow screen makes the walk
    // longer rather than making it skip frames.
    if (now - stepper.lastStep <= 1000.0 / stepper.rate) return;
    stepper.lastStep = now;
    stepper.clip->gotoAndStop(stepper.clip->currentFrame() + 1);
    if (stepper.clip->currentFrame() < stepper.stop) return;
    // Taken out first because stopStepper clears it, and called last because it may start the next
    // step or end the whole walk.
    auto onEnd = std::move(stepper.onEnd);
    stopStepper(stepper);
    if (onEnd) onEnd();
}

void WorldMapChapterView::stopStepper(Stepper& stepper) {
    if (stepper.node && stepper.watch) stepper.node->removeEventListener(DisplayEvents::ENTER_FRAME, stepper.watch);
    stepper.clip = nullptr;
    stepper.node.reset();
    stepper.watch = nullptr;
    stepper.onEnd = nullptr;
}

// ---------------------------------------------------------------- disposal

void WorldMapChapterView::onDispose() {
    _built = false;
    // Pending waits go first, so that none of them continues the walk while its clips and
    // listeners are being taken apart.
    _timers.cancelAll();
    _listening.clear();
    stopStepper(_heroStep);
    stopStepper(_pathStep);
    if (_pushAction) CRemoteCall::o().removeEventListener(PUSH_NEW_LEVEL, _pushAction);
    _pushAction.reset();
    CEventBus::sharedBus().removeEventListeners(PATH_COMPLETE);
    _pathComplete = nullptr;
    if (_art) TweenLib::killTweensOf(_art.get());
    // Level items are tweened on their own during the reveal, so stopping the art's tween does not
    // stop theirs.
    for (auto& item : _levelItems)
        if (item) TweenLib::killTweensOf(item.get());
    _guideScripts.reset();
    if (_scroller) {
        // Removed from its parent before it is disposed, so the GPU scene no longer holds it when
        // its resources go.
        if (auto* parent = _scroller->parent()) parent->removeChild(_scroller.get());
        _scroller->dispose();
        _scroller.reset();
    }
}

// ---------------------------------------------------------------- tutorial scripts

void WorldMapChapterView::startGuide() {
    // The scripts exist only between onInitialize and onDispose. Outside that time this call and
    // the ones below do nothing.
    if (_guideScripts) _guideScripts->startGuide();
}
void WorldMapChapterView::checkGuide5() {
    if (_guideScripts) _guideScripts->checkGuide5();
}
void WorldMapChapterView::checkGuideFirstInCardUp() {
    if (_guideScripts) _guideScripts->checkGuideFirstInCardUp();
}
// Gives false when there are no scripts. The item of level 7 calls this through its checkFn.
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
