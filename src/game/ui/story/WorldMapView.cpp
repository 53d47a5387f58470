/*
 * Shows the chapter map on prepared art, sends taps on to the chapter module and leads a new
 * player through the first tutorial steps. A refresh runs the tutorial first, since that can pass
 * steps, and then either locks the map or draws it from the story progress. Art parts are looked
 * up by name at each use, so a part the art lacks is skipped rather than dereferenced. Three flags
 * tie the asynchronous work together: one keeps the opening chain from being overtaken, one holds
 * back redraws during the training course, and one remembers that the hero still has to walk.
 */
#include "game/ui/story/WorldMapView.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/CToolReel.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CInteractiveObjUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/data/xdata/XDataTable.h"
#include "game/module/prelude/CModulePrelude.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/module/task/CModuleTask.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::MovieClip;
using platform::display::TextField;

namespace {

constexpr const char* GUIDE2 = "guide2";
constexpr const char* GUIDE3 = "guide3";
// Asked for step 1 alone, and just in the training variant.
constexpr const char* PRELUDE_GUIDE = "guide_prelude_7_0";

bool passed(const char* guide, int step) { return GuideService::inst().isGuide(guide, step); }

// Chooses between two tutorials: 1 in the "guidetype" cell means the training course, anything
// else, a missing cell included, means the opening battles.
bool trainingVariant() { return TableValue::numberOr(TableValue::cell(XDataTable::dic(), "guidetype"), 0) == 1; }

// A field without a usable number reads as 0, so sums and comparisons over incomplete records
// still work; a fraction is cut off.
int integer(const Json& record, const char* field) {
    return static_cast<int>(TableValue::numberOr(TableValue::cell(record, field), 0));
}

CDataStory* storyTable() { return CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory"); }

// Can return null after logging it, so callers test the result before using it.
CModuleTask* taskModule() {
    auto* task = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTask>(CModuleTask::NAME);
    if (!task) CToolLog::o().error(std::string("WorldMapView: no task module"));
    return task;
}

// Changes the look and leaves touch alone. Switching grey off puts an empty filter list in place,
// which also removes filters set elsewhere.
void setGrey(DisplayObject* object, bool grey) {
    if (object) object->setFilters(grey ? CImageUtils::GetGreyFilter() : CImageUtils::Filters{});
}

void setEnabled(DisplayObject* object, bool enabled) {
    if (object) CInteractiveObjUtils::setGreyAndDisable(*object, enabled);
}

}  // namespace

WorldMapView::WorldMapView(DisplayObjectPtr mc) : QCpuLayer(LAYER_NAME), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
}

// Looks among the direct children of the art and gives null without art or without such a child.
// The raw pointer carries no ownership: it is good only while something else, such as the art,
// keeps the child alive.
DisplayObject* WorldMapView::part(const std::string& name) const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_mc).getChildByName(name).get();
}

// Percentage of the three stars each level can give. With 3 stars over 8 levels max is 24 and the
// result is (600 + 24) / 48 = 13, so 12.5 goes up; 7 stars over 10 levels give 1430 / 60 = 23. A
// chapter without levels yields 0 instead of a division by zero.
int WorldMapView::starPercent(int stars, int levels) {
    const long long max = 3LL * levels;
    if (max <= 0) return 0;
    // Whole numbers only: S / M x 100 with halves going up.
    return static_cast<int>((200LL * stars + max) / (2 * max));
}

// The frame on which the hero rests when no walk is due. Chapters from 5 on share one frame, and
// numbers below 1 fall back to the first.
int WorldMapView::standingFrame(int chapter) {
    switch (chapter) {
        case 1: return 1;
        case 2: return 28;
        case 3: return 56;
        case 4: return 96;
        default: return chapter >= 5 ? 133 : 1;
    }
}

// First and last frame of the walk into a chapter. Frames count from 1, so {0, 0} is free to mean
// that there is no walk; playHero tests for it.
std::pair<int, int> WorldMapView::walkInto(int chapter) {
    switch (chapter) {
        case 2: return {1, 13};
        case 3: return {14, 47};
        case 4: return {48, 101};
        default: return {0, 0};
    }
}

// A chapter counts as open when the story table has a row for its first level. Without the table
// all chapters count as closed.
bool WorldMapView::isChapterOpen(int chapter) {
    auto* story = storyTable();
    return story && !story->getConfig(CDataStory::levelId(chapter, 1, 1)).is_null();
}

// Connects a tap on a named art part to an action. A missing part is logged and left without an
// action, and the rest of the map goes on working.
void WorldMapView::wire(const std::string& name, std::function<void()> action) {
    auto* target = part(name);
    if (!target) {
        CToolLog::o().error("WorldMapView: the world map art has no " + name);
        return;
    }
    auto l = platform::listener([action = std::move(action)] { action(); });
    target->addEventListener(MouseEvent::CLICK, l);
    // Removal needs the same listener object that was added, so it is kept next to its target
    // until onDispose.
    _clicks.emplace_back(target, std::move(l));
}

void WorldMapView::onInitialize() {
    wire("closeBtn", [this] { onClose(); });
    wire("guideBtn", [this] { onTraining(); });
    for (int n = 1; n <= CHAPTERS; ++n) {
        const std::string i = std::to_string(n);
        // The picture, the title and the percentage all open the chapter, but a tap on the picture
        // alone can pass the tutorial step, hence the flag.
        wire("stageMC" + i, [this, n] { onChapterTap(n, true); });
        wire("stageTxt" + i, [this, n] { onChapterTap(n, false); });
        wire("progressTxt" + i, [this, n] { onChapterTap(n, false); });
    }
    for (const char* still : {"heroMC", "guideLayerMC"}) {
        if (auto* p = part(still)) {
            p->setMouseEnabled(false);
            // Switching off the container alone would still let its children catch taps meant for
            // what lies beneath them.
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(p)) c->setMouseChildren(false);
        }
    }
    if (auto* hero = dynamic_cast<MovieClip*>(part("heroMC"))) hero->gotoAndStop(1);
    QCpuLayer::onInitialize();
}

void WorldMapView::watchStage() {
    // A second call must not register the listeners again, or one return to the stage would redraw
    // the map twice.
    if (_watching) return;
    _watching = true;
    _onAdded = platform::listener([this](platform::Event& e) {
        // Only the view's own return: a hint laid into the view is no reason to redraw.
        if (e.target() != this || _refreshHold) return;
        refreshUI();
    });
    addEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    _onMoveHero = {CEventBus::sharedBus(), MOVE_HERO, platform::listener([this] { onMoveHero(); })};
}

// Lets go of the pending callbacks before the listeners, then leaves the rest to the base class.
// Clearing _openingRuns matters if the view is used again, because tutorialStep does nothing in
// the battle variant while it is set.
void WorldMapView::onDispose() {
    _guard.reset();
    _preludeDone.reset();
    _openingStep.reset();
    _openingRuns = false;
    if (_watching) {
        removeEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
        _onMoveHero.reset();
        _watching = false;
    }
    for (auto& [target, l] : _clicks) target->removeEventListener(MouseEvent::CLICK, l);
    _clicks.clear();
    QCpuLayer::onDispose();
}

// The training variant stays locked until the course is passed; the other one until step 5 of
// "guide2", which tutorialStep itself passes after the opening battles.
bool WorldMapView::locked() const { return trainingVariant() ? !passed(PRELUDE_GUIDE, 1) : !passed(GUIDE2, 5); }

void WorldMapView::refreshUI() {
    // Has to come before locked(), which reads the steps this call may pass.
    tutorialStep();
    if (locked()) {
        lockMap();
        return;
    }
    drawMap();
}

void WorldMapView::tutorialStep() {
    // The whole view stays hidden until step 1 of "guide3" is passed, in both variants.
    setVisible(passed(GUIDE3, 1));
    auto& guides = GuideService::inst();
    if (!trainingVariant()) {
        // The chain already running keeps the first steps for its end.
        if (_openingRuns) return;
        if (!passed(GUIDE2, 1)) {
            openingTutorial();
            return;
        }
        // Catches up on the steps up to 5 that are still open. After the opening chain 1 to 3 are
        // done, so nextGuide runs for 4 and 5, and passing 5 also hands out the task.
        for (int k = 1; k <= 5; ++k) {
            if (passed(GUIDE2, k)) continue;
            guides.nextGuide(GUIDE2);
            if (k == 5) {
                if (auto* task = taskModule()) task->giveQISHITask();
            }
        }
        if (!passed(GUIDE2, 6)) {
            guides.nextGuide(GUIDE2);
            // Until step 1 of "guide3" is passed, a refresh that gets this far leads into chapter
            // 1 again.
            enterFirstChapter();
        } else if (!passed(GUIDE3, 1)) {
            enterFirstChapter();
        }
        return;
    }
    if (!passed(PRELUDE_GUIDE, 1)) {
        // The map may come back on stage while the course runs; the hold keeps that from starting
        // a refresh. The end of taskIntroduction releases it.
        _refreshHold = true;
        // Built once and reused, so repeated refreshes hand over the same callback. It comes back
        // to this method, which then finds the course passed and goes on below.
        if (!_preludeDone) _preludeDone = ParamRef::callback(_guard.wrap([this](const Json&) { tutorialStep(); }));
        auto* prelude = CEngine::sharedEngine().moduleManager().getModule(PRELUDE_MODULE);
        if (prelude && prelude->isEnter()) {
            // Entered once only: the running course calls this map back instead of its first caller.
            if (auto* course = dynamic_cast<CModulePrelude*>(prelude)) course->setCallback(ParamRef::ref(_preludeDone));
            else CToolLog::o().debug(std::string("WorldMapView: the training course runs already"));
            return;
        }
        CEngine::enterModule(PRELUDE_MODULE, {{"callback", ParamRef::ref(_preludeDone)}});
        return;
    }
    if (!passed(GUIDE2, 1)) {
        // The course calls back here directly and not through refreshUI, so the map has to be
        // drawn at this point.
        drawMap();
        taskIntroduction();
        return;
    }
    if (!passed(GUIDE2, 2)) showChapterPointer();
}

void WorldMapView::enterFirstChapter() {
    // This runs when the map comes back on stage, which may be while the chapter map is still being taken down:
    // entering it again inside that would lose the new map's scene.
    auto enter = [] { CEngine::enterModule(CHAPTER_MODULE, {{"chapterId", 1}}); };
    // A zero timeout lets the current call finish before the chapter is entered. Without a runtime
    // there is no timer to wait on, and the chapter is entered at once.
    if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(0, _guard.wrap(enter));
    else enter();
}

// Card shown after an opening battle; any number but 1 means the second. A missing cell gives the
// fallback, and so does zero or a negative id, which keeps a negative number out of the unsigned
// cast.
uint32_t WorldMapView::initCard(int battle) {
    const char* key = battle == 1 ? "init_card1" : "init_card2";
    const double fallback = battle == 1 ? 50101 : 50111;
    // The first row of "xdata" holds the opening's cards.
    const Json rows = XDataTable::rows();
    const Json first = rows.is_array() && !rows.empty() ? rows[0] : Json::object();
    const double id = TableValue::numberOr(TableValue::cell(first, key), fallback);
    return id > 0 ? static_cast<uint32_t>(id) : static_cast<uint32_t>(fallback);
}

void WorldMapView::enterWithCallback(const char* module, Json params, std::function<void()> then) {
    // One step waits at a time; ParamRef keeps the running callback alive while the next one replaces it.
    _openingStep = ParamRef::callback(_guard.wrap([then = std::move(then)](const Json&) { then(); }));
    // Replaces whatever the caller may have put under this key.
    params["callback"] = ParamRef::ref(_openingStep);
    CEngine::enterModule(module, params);
}

// A new player's first battles: drama, the first simulated battle and its card, the second drama, the
// second battle and its card; each passes a step of "guide2", then the map's own first steps go on.
void WorldMapView::openingTutorial() {
    // Set before the first module is entered. Otherwise a return to the map after battle 1, with
    // step 1 passed, would send tutorialStep through its loop and pass the remaining steps early.
    _openingRuns = true;
    enterWithCallback(DRAMA_MODULE, {{"dramaID", OPENING_DRAMA}}, [this] {
        enterWithCallback(BATTLE_GUIDE_MODULE, {{"level", 1}}, [this] { afterOpeningBattle(1); });
    });
}

// Battle 1 passes step 1, the end of the drama after it passes step 2, and battle 2 passes step 3.
void WorldMapView::afterOpeningBattle(int battle) {
    auto& guides = GuideService::inst();
    if (battle == 1) {
        UmengameManager::Event("EVENT_TUTORIAL_C11PASS");
        UmengameManager::Event("EVENT_BATTLE_GUIDE_1_11");
        RewardBoxBigCard::popWithData(initCard(1));
        guides.nextGuide(GUIDE2);
        enterWithCallback(DRAMA_MODULE, {{"dramaID", BETWEEN_DRAMA}}, [this] {
            GuideService::inst().nextGuide(GUIDE2);
            enterWithCallback(BATTLE_GUIDE_MODULE, {{"level", 2}}, [this] { afterOpeningBattle(2); });
        });
        return;
    }
    UmengameManager::Event("EVENT_TUTORIAL_C12PASS");
    UmengameManager::Event("EVENT_BATTLE_GUIDE_2_9");
    RewardBoxBigCard::popWithData(initCard(2));
    guides.nextGuide(GUIDE2);
    // Must be cleared before the refresh, since tutorialStep would otherwise return at once and
    // the player would stay on the locked map.
    _openingRuns = false;
    // The map's first steps pass what remains and take the player into chapter 1.
    refreshUI();
}

// The order of the calls is giveQISHITask, requireTasks, showCurrentTaskFromLocal, done. The
// functions are built the other way round because each captures the one that follows it. Without a
// task module done runs straight away, so the tutorial step is still passed and the hold released.
void WorldMapView::taskIntroduction() {
    std::function<void()> done = _guard.wrap([this] {
        UmengameManager::Event("EVENT_MISSION0");
        CModuleTask::isTaskShowed = true;
        GuideService::inst().nextGuide(GUIDE2);
        _refreshHold = false;
        showChapterPointer();
    });
    auto* task = taskModule();
    if (!task) {
        done();
        return;
    }
    // Each call waits for the one before; a task module gone meanwhile ends the chain.
    std::function<void()> show = _guard.wrap([done] {
        if (auto* t = taskModule()) t->showCurrentTaskFromLocal(done);
        else done();
    });
    std::function<void()> require = _guard.wrap([show] {
        if (auto* t = taskModule()) t->requireTasks(show);
        else show();
    });
    task->giveQISHITask(require);
}

void WorldMapView::showChapterPointer() {
    // Passing step 2 by a tap on a chapter picture hides this pointer again, see onChapterTap.
    GuideManager::inst().manuPoint(180, 640 - 330, 60, 400, GestureView::GESTURE_LEFT, true, false, this);
}

// The counterpart of drawMap, which shows the hero and enables the parts again. The percentages
// lose their taps but are not greyed, and the close button is left alone so the player can still
// leave.
void WorldMapView::lockMap() {
    if (auto* hero = part("heroMC")) hero->setVisible(false);
    for (int n = 1; n <= CHAPTERS; ++n) {
        const std::string i = std::to_string(n);
        setEnabled(part("stageMC" + i), false);
        setEnabled(part("stageTxt" + i), false);
        if (auto* p = part("progressTxt" + i)) p->setMouseEnabled(false);
    }
    setEnabled(part("guideBtn"), false);
}

void WorldMapView::drawMap() {
    // One group of records per chapter, in chapter order. The last group belongs to the chapter
    // reached, and its last record is the newest one.
    const Json groups = CEngine::getData("CDataStoryProgress");
    // No record at all counts as a new player at the start of chapter 1.
    Json newest = Json::object();
    int chapter = 1;
    if (groups.is_array() && !groups.empty() && groups.back().is_array() && !groups.back().empty()) {
        chapter = integer(groups.back().front(), "mapStageId");
        newest = groups.back().back();
    } else {
        CToolLog::o().debug(std::string("WorldMapView: no story progress, shown as chapter 1"));
    }
    if (auto* training = part("guideBtn")) {
        // With no progress the field reads 0, so the button stays hidden for a new player.
        training->setVisible(integer(newest, "stageLevelId") >= 5);
        setEnabled(training, true);
    }
    if (auto* hero = part("heroMC")) hero->setVisible(true);
    // Ends with a message before any chapter button, title or percentage is touched; these keep
    // the state they had.
    if (!CDataStory::isChapterValid(chapter)) {
        MessageBox::popWithData(ALL_CLEAR);
        return;
    }
    auto* story = storyTable();
    for (int c = 1; c <= CHAPTERS; ++c) {
        const std::string i = std::to_string(c);
        auto* button = part("stageMC" + i);
        auto* title = part("stageTxt" + i);
        auto* percent = dynamic_cast<TextField*>(part("progressTxt" + i));
        // Chapters beyond the one reached show a white 0% and take no taps.
        if (c > chapter) {
            setEnabled(button, false);
            setEnabled(title, false);
            if (percent) {
                percent->setMouseEnabled(false);
                percent->setTextColor(WHITE);
                CFontUtils::setEmbeddedFonts(*percent, std::string("0%"));
            }
            continue;
        }
        const bool open = isChapterOpen(c);
        // Comes before setGrey so that the filter chosen there is the last one set.
        setEnabled(button, true);
        setEnabled(title, true);
        // A closed chapter looks shut but still answers a tap with its message.
        setGrey(button, !open);
        setGrey(title, !open);
        int stars = 0;
        // Chapter c sits at index c - 1. A chapter without a group keeps 0 stars.
        if (groups.is_array() && c - 1 < static_cast<int>(groups.size()) && groups[c - 1].is_array())
            for (const auto& record : groups[c - 1]) stars += integer(record, "passHardType");
        // A closed chapter is passed on with 0 levels and so shows 0%, whatever its records hold.
        const int p = starPercent(stars, story && open ? story->getNumOfChaptLevel(c) : 0);
        if (percent) {
            percent->setMouseEnabled(true);
            // Red marks an open chapter that still shows 0% after rounding; a closed one stays
            // white.
            percent->setTextColor(p == 0 && open ? EMPTY_RED : WHITE);
            CFontUtils::setEmbeddedFonts(*percent, std::to_string(p) + "%");
        }
    }
    if (_pendingMove) {
        // Used up by one drawing, so the next refresh puts the hero on his standing frame instead
        // of repeating the walk.
        _pendingMove = false;
        playHero(chapter);
    } else if (auto* hero = dynamic_cast<MovieClip*>(part("heroMC"))) {
        hero->gotoAndStop(standingFrame(chapter));
    }
}

void WorldMapView::playHero(int chapter) {
    auto* hero = dynamic_cast<MovieClip*>(part("heroMC"));
    const auto [from, to] = walkInto(chapter);
    // Chapters without a walk leave the hero on the frame he is on.
    if (!hero || from == 0) return;
    hero->gotoAndPlay(from);
    // For chapter 3 the clip starts at frame 14 and is played up to 47.
    ui::CToolReel::o().playToFrame(hero, to, true);
}

void WorldMapView::onChapterTap(int chapter, bool onButton) {
    // Comes before the check for an open chapter, so a tap on a closed one passes the step too.
    if (onButton && !passed(GUIDE2, 2)) {
        UmengameManager::Event("EVENT_BEGIN_YIZHANG");
        GuideService::inst().nextGuide(GUIDE2, [] { GuideManager::inst().hideAutoPoint(); });
    }
    if (!isChapterOpen(chapter)) {
        MessageBox::popWithData(NOT_OPEN);
        return;
    }
    CEngine::enterModule(CHAPTER_MODULE, {{"chapterId", chapter}});
}

void WorldMapView::onClose() {
    TipEffectManager::removeAllTipEffects();
    CEngine::exitModule(CModuleWorldMap::NAME);
}

// Enters the course without a callback, so its end does not lead back into tutorialStep.
void WorldMapView::onTraining() { CEngine::enterModule(PRELUDE_MODULE); }

void WorldMapView::onMoveHero() {
    // Set before the exit because leaving the chapter can bring the map back on stage during that
    // very call, and the drawing it triggers reads the flag.
    _pendingMove = true;
    CEngine::exitModule(CHAPTER_MODULE);
}

}  // namespace zentrove
