/*
 * Runs the tutorial of the chapter map as one chain of tests that is started again after a step is
 * done. startGuide goes from top to bottom; a branch that must hold the chain back returns, and
 * its callback passes control on, often back to startGuide, which reads progress and the latest
 * level anew. Hints use clips that GuideManager lends by name, so a tap on one is obeyed only
 * while the clip still hangs where this view put it. The steps passed in GuideService are the
 * memory between runs, and bus events report lost battles and closed free fights.
 */
#include "game/ui/story/ChapterGuideScripts.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/story/StoryChallenge.h"
#include "game/module/task/CModuleTask.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "game/ui/story/WorldMapChapterView.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

constexpr const char* kGuide5 = "guide5";
constexpr const char* kGuide1 = "guide1";
constexpr const char* kTowerGuide = "towerGuide";
constexpr const char* kDrama = "CModuleDRAMA";
constexpr const char* kBlankLoading = "CModuleBlankLoading";
constexpr const char* kHallFree = "CModuleHallFree";
constexpr const char* kHallBundle = "hall.bundle";

// Hand types of GuideManager: below the target pointing up, at the right edge pointing left.
constexpr int kHandUp = 3;
constexpr int kHandLeft = 2;

// A true answer is read throughout as "step already done". Guides with several steps, such as
// GUIDE_FREE_FIGHT, use the number to tell their hints apart.
bool passed(const char* guide, int step) { return GuideService::inst().isGuide(guide, step); }
void advance(const char* guide) { GuideService::inst().nextGuide(guide); }

DisplayObjectPtr clipNamed(const char* name) { return GuideManager::inst().getGuideAsset(name); }

// The shared clips belong to GuideManager: taken off, never disposed.
void takeOff(const char* name) {
    auto clip = clipNamed(name);
    if (clip && clip->parent()) clip->parent()->removeFromParentOf(*clip);
}

template <class T>
DisplayObject* raw(const std::shared_ptr<T>& p) {
    // Gives asContainer a plain DisplayObject to start its cast from; null stays null. The result
    // owns nothing and lasts only as long as another holder keeps the object.
    return p.get();
}
template <class T>
DisplayObjectContainer* asContainer(T&& p) {
    return dynamic_cast<DisplayObjectContainer*>(raw(std::forward<T>(p)));
}

// Whether the tap landed on the clip's part of that name.
bool tapInside(const DisplayObject& clip, const std::string& part, const platform::Event& e) {
    const auto* box = dynamic_cast<const DisplayObjectContainer*>(&clip);
    const auto target = box ? box->getChildByName(part) : nullptr;
    const auto* mouse = dynamic_cast<const MouseEvent*>(&e);
    if (!target || !mouse) return false;
    // The stage point is converted into the part's own coordinates first, so the part's position
    // and scale are accounted for.
    return target->localBounds().contains(target->globalToLocal({mouse->stageX(), mouse->stageY()}));
}

int playerLevel() { return LooseValue::whole(LooseValue::field(CEngine::getData("CDataUserInfo"), "level")); }

// How far the dig hint scrolls the map from offset 0, by chapter.
double digMove(int chapter) {
    // digTap puts the map at offset 0 first, so these distances do not add to an earlier scroll:
    // chapter 2 asks for -900 wherever the map stood.
    switch (chapter) {
        case 1: return -360;
        case 2: return -900;
        case 3: return -620;
        default: return 0;
    }
}

// Where the hand points for the latest level of chapter 1, in the art's coordinates.
struct Rect {
    double x, y, width, height;
};
// Entry L - 1 belongs to level L: level 3 uses {-10, 290, 180, 380}. The array's size also limits
// the test at the end of startGuide, so levels past the last entry get no hand.
constexpr std::array<Rect, 5> kLevelPointers = {{
    {60, 100, 50, 160},
    {60, 115, 180, 380},
    {-10, 290, 180, 380},
    {250, 200, 180, 380},
    {400, -60, 180, 380},
}};

CModuleTask* taskModule() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTask>(CModuleTask::NAME);
}

}  // namespace

class ChapterGuideScripts::Impl {
public:
    // The loss flag lives in the owner, where gotLose reads it; a win clears a loss that
    // startGuide has not yet used up.
    Impl(ChapterGuideScripts& owner, WorldMapChapterView& view) : _owner(owner), _view(view) {
        auto& bus = CEventBus::sharedBus();
        _bus.listen(bus, LOSE_EVENT, _timers.wrap([this] { _owner._getLose = true; }));
        _bus.listen(bus, WIN_EVENT, _timers.wrap([this] { _owner._getLose = false; }));
        _bus.listen(bus, FREE_FIGHT_CLOSED, _timers.wrap([this] { guideFreeFight2(); }));
    }
    // What this view still shows of the shared hints leaves with it; the
    // hints themselves stay GuideManager's.
    ~Impl() {
        // The clip is taken off only while this view's tap is still waiting and the clip still
        // hangs where this view put it; otherwise another screen may be using it by now.
        if (auto clip = _guide5.lock(); clip && _guide5Tap.active() && clip->parent() == _guide5Parent)
            clip->parent()->removeFromParentOf(*clip);
        if (auto clip = _tower.lock(); clip && _towerTap.active() && clip->parent() == _towerParent)
            clip->parent()->removeFromParentOf(*clip);
        // The hand has no tap to test, so its parent alone decides; the null test on _handParent
        // also ensures that hand->parent() is not null below.
        if (auto hand = _hand.lock(); hand && hand->parent() == _handParent && _handParent) {
            hand->setVisible(false);
            hand->parent()->removeFromParentOf(*hand);
        }
    }

    void startGuide();
    void checkGuide5();
    void checkGuideFirstInCardUp();
    bool unlockEightCardGuide();
    void guideFreeFight2();
    void startTowerGuide_1();
    void overTowerGuide_1();

private:
    int chapterOfLatest() const { return LooseValue::whole(LooseValue::field(_view.latestRecord(), "mapStageId")); }
    int levelOfLatest() const { return LooseValue::whole(LooseValue::field(_view.latestRecord(), "stageLevelId")); }
    WorldMapChapterFrontView* front() const { return _view.frontView().get(); }
    DisplayObjectContainer* frontArt() const {
        auto* f = front();
        return f ? asContainer(f->ui()) : nullptr;
    }
    static DisplayObjectContainer& above() { return QCpuRootNode::o().aboveLayer(); }

    // "guide5" at the frame in parent; a tap on it (or on its part) runs onTap
    // while the clip still shows that frame there, so a later hint of another
    // screen on the same clip does not set this one off.
    // With goNoFurther the tap stops at the clip.
    void showGuide5(int frame, DisplayObjectContainer* parent, const std::string& part, std::function<void()> onTap,
                    bool goNoFurther = false);
    void playDrama(int dramaId, std::function<void()> done);
    void pointAt(DisplayObject* target);
    void keepHand(DisplayObjectContainer* parent);
    // The next press anywhere on the view runs fn once.
    void onNextPress(std::function<void()> fn);
    void digTap();
    void freeFightTap();
    void lostBattleTap();
    void firstTaskTap();

    ChapterGuideScripts& _owner;
    WorldMapChapterView& _view;
    platform::Subscriptions _bus;
    // One slot for each clip: a new hint on guide5 takes the place of the one before, while the
    // tower hint can wait beside it.
    platform::Subscription _guide5Tap;
    platform::Subscription _towerTap;
    platform::Subscription _press;
    // Keeps the callback alive while the drama plays; the next playDrama replaces it.
    std::shared_ptr<ParamRef::Callback> _dramaDone;
    // Where this view put the shared hints last, to take them along when it goes.
    std::weak_ptr<DisplayObject> _guide5, _tower, _hand;
    // Plain pointers for the destructor to compare with; it never follows them and calls through
    // the clip's current parent instead.
    DisplayObjectContainer* _guide5Parent = nullptr;
    DisplayObjectContainer* _towerParent = nullptr;
    DisplayObjectContainer* _handParent = nullptr;
    // Declared last and so destroyed first, before the subscriptions and the callback whose
    // functions it has wrapped.
    platform::OwnedTimers _timers;
};

void ChapterGuideScripts::Impl::showGuide5(int frame, DisplayObjectContainer* parent, const std::string& part,
                                           std::function<void()> onTap, bool goNoFurther) {
    auto clip = clipNamed(kGuide5);
    if (!clip || !parent) {
        CToolLog::o().error("ChapterGuideScripts: no place for the hint at frame " + std::to_string(frame));
        return;
    }
    auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    // The frame is set before the clip is added, so it does not appear with the picture of an
    // earlier hint.
    if (timeline) timeline->gotoAndStop(frame);
    parent->addChild(clip);
    _guide5 = clip;
    _guide5Parent = parent;
    // A part may be plain art that takes no press itself: the clip hears the
    // tap and the part's area decides.
    std::string within = part;
    if (!within.empty()) {
        auto* box = dynamic_cast<DisplayObjectContainer*>(clip.get());
        // A hint whose named part is missing falls back to the whole clip, so the player can still
        // answer it and the tutorial does not stall.
        if (!box || !box->getChildByName(within)) {
            CToolLog::o().error("ChapterGuideScripts: the hint at frame " + std::to_string(frame) + " lacks " + within);
            within.clear();
        }
    }
    auto onClick = [this, frame, parent, goNoFurther, within, fn = std::move(onTap)](platform::Event& e) {
        auto c = clipNamed(kGuide5);
        auto* t = c ? dynamic_cast<platform::display::TimelineClip*>(c.get()) : nullptr;
        // A clip that is no timeline has no frame to compare and is judged by its parent alone.
        if (!c || c->parent() != parent || (t && t->currentFrame() != frame)) return;
        if (!within.empty() && !tapInside(*c, within, e)) return;
        // Reached only by taps that count, so a tap outside the part still travels on.
        if (goNoFurther) e.stopPropagation();
        // The slot is emptied before fn runs, because fn may show the next hint; a reset
        // afterwards would drop the tap just set for it.
        _guide5Tap.reset();
        fn();
    };
    _guide5Tap = platform::Subscription(*clip, MouseEvent::CLICK, platform::listener(_timers.wrap(std::move(onClick))));
}

void ChapterGuideScripts::Impl::playDrama(int dramaId, std::function<void()> done) {
    _dramaDone = ParamRef::callback(_timers.wrap([fn = std::move(done)](const Json&) { fn(); }));
    CEngine::enterModule(kDrama, {{"dramaID", dramaId}, {"callback", ParamRef::ref(_dramaDone)}});
}

void ChapterGuideScripts::Impl::pointAt(DisplayObject* target) {
    if (!target) {
        CToolLog::o().error("ChapterGuideScripts: nothing to point at");
        return;
    }
    GuideManager::inst().autoPoint(*target, kHandUp, false, false, &_view);
    keepHand(&_view);
}

void ChapterGuideScripts::Impl::keepHand(DisplayObjectContainer* parent) {
    _hand = GuideManager::inst().pointer();
    _handParent = parent;
}

void ChapterGuideScripts::Impl::onNextPress(std::function<void()> fn) {
    // Listens for a press and not a click, so the release that ends the current tap cannot count
    // as the next one. A second call replaces a function still waiting.
    _press = platform::Subscription(_view, MouseEvent::MOUSE_DOWN,
                                    platform::listener(_timers.wrap([this, fn = std::move(fn)] {
                                        _press.reset();
                                        fn();
                                    })));
}

// The order of the tests is the order of the tutorial: a branch that returns hides everything
// below it for that run. Steps must therefore be passed somewhere, or the chain stops at the same
// place each time.
void ChapterGuideScripts::Impl::startGuide() {
    const int S = chapterOfLatest();
    const int L = levelOfLatest();
    auto& flags = ButtonService::inst();
    auto* overlay = front();

    // Chapter introductions: the first one starts level 1-1 at once.
    if (!passed(GuideList::CHAPT_INTRO_1, 1) && S == 1 && L == 1) {
        // The step is passed when the drama reports back, not when it starts, so an introduction
        // that was cut short plays again on the next run.
        playDrama(503, [] {
            advance(GuideList::CHAPT_INTRO_1);
            StoryChallenge::start(1, 1, 1);
        });
        return;
    }
    if (L == 1 && S >= 2 && S <= 4) {
        static constexpr std::array<const char*, 3> intros = {GuideList::CHAPT_INTRO_2, GuideList::CHAPT_INTRO_3,
                                                              GuideList::CHAPT_INTRO_4};
        // Chapter 2 takes entry 0 and drama 504, chapter 4 takes entry 2 and drama 506; the range
        // test above keeps the index within the array.
        const char* intro = intros[static_cast<size_t>(S - 2)];
        if (!passed(intro, 1)) {
            playDrama(502 + S, [this, intro] {
                advance(intro);
                startGuide();
            });
            return;
        }
    }

    // What an earlier run left.
    takeOff(kGuide5);
    // An unanswered hint is withdrawn here and comes back only if its own test below still holds.
    _guide5Tap.reset();
    takeOff(kGuide1);

    if (S == 1 && L >= 2 && !passed(GuideList::GUIDE_CARD, 1)) {
        // Passed before the message opens, so the run that starts from its callback does not ask
        // again.
        advance(GuideList::GUIDE_CARD);
        MessageBox::popWithData("卡组开放", _timers.wrap([this] {
            if (auto* f = front()) f->checkGuide();
            startGuide();
        }));
        return;
    }
    // The chapter is not tested: a latest level of 7 or more will do in any chapter while the step
    // is open.
    if (L >= 7 && !passed(GuideList::GUIDE_AUTO_BATTLE, 1)) {
        UmengameManager::Event("EVENT_C1_GOTOSEARCH0");
        // Passed when the hint is shown, not when it is tapped, so it is offered once.
        advance(GuideList::GUIDE_AUTO_BATTLE);
        showGuide5(
            10, overlay, "", [this] { digTap(); }, true);
        return;
    }
    if (S == 1 && L >= 8 && !passed(GuideList::GUIDE_FREE_FIGHT, 1) &&
        playerLevel() < ButtonService::FREE_FIGHT_LEVEL) {
        advance(GuideList::GUIDE_FREE_FIGHT);
        showGuide5(12, overlay, "", [this] { freeFightTap(); });
        return;
    }

    // Button glows; the chain goes on.
    if (overlay) {
        // Steps 1, 2 and 3 of GUIDE_HOME_CARD_BTN each switch off one reason for the card glow, so
        // a single run may call addCardTip several times.
        if (flags.cardEditUnlocked() && !passed(GuideList::GUIDE_CARD_DECK_EDIT, 1) &&
            !passed(GuideList::GUIDE_HOME_CARD_BTN, 1))
            overlay->addCardTip();
        if (flags.cardUpUnlocked() && !passed(GuideList::GUIDE_CARD_UPGRADE, 1) &&
            !passed(GuideList::GUIDE_HOME_CARD_BTN, 2))
            overlay->addCardTip();
        if (flags.cardFragmentA() && !passed(GuideList::GUIDE_HOME_CARD_BTN, 3)) overlay->addCardTip();
        if (flags.shopUnlocked() && !passed(GuideList::GUIDE_HOME_SHOP_BTN, 1) && !passed(GuideList::GUIDE_SHOP, 2))
            overlay->addShopTip();
    }

    if (_owner._getLose) {
        // Used up even when the test below fails, so one lost battle gives at most one hint. The
        // hint can return after later defeats until step 4 is passed.
        _owner._getLose = false;
        if (flags.cardUpUnlocked() && !passed(GuideList::GUIDE_CARD_UP_UNLOCK, 4)) {
            flags.setIsLosing(true);
            advance(GuideList::GUIDE_CARD_UP_UNLOCK);
            showGuide5(6, &above(), "", [this] { lostBattleTap(); });
            return;
        }
    }

    if (!passed(GuideList::GUIDE_CARD_UP_UNLOCK, 1) && S == 1 && L >= 2 && flags.cardUnlocked()) {
        advance(GuideList::GUIDE_CARD_UP_UNLOCK);
        MessageBox::popWithData("卡牌升级功能解锁", _timers.wrap([this] { checkGuideFirstInCardUp(); }));
        return;
    }
    // Nothing in this class passes GUIDE_CARD_UP_FIRST_IN, so a run that gets this far ends here
    // until that has happened.
    if (passed(GuideList::GUIDE_CARD_UP_UNLOCK, 1) && !passed(GuideList::GUIDE_CARD_UP_FIRST_IN, 1)) {
        checkGuideFirstInCardUp();
        return;
    }
    if (!passed(GuideList::GUIDE3, 1)) advance(GuideList::GUIDE3);
    if (overlay && passed(GuideList::GUIDE_CARD_UP_UNLOCK, 1) && !passed(GuideList::GUIDE_CARD_UP_UNLOCK, 2) &&
        flags.cardUnlocked())
        overlay->checkGuide();
    if (overlay && !passed(GuideList::GUIDE_FIRST_CARD, 1) && flags.cardUnlocked()) overlay->addCardTip();
    if (!passed(GuideList::GUIDE_CARD_EDIT_UNLOCK, 1) && S == 1 && L >= 3) advance(GuideList::GUIDE_CARD_EDIT_UNLOCK);

    // The chain does not wait here: the step is passed at once and the later tests still run while
    // the message is open.
    if (!passed(GuideList::GUIDE_SHOP, 1) && S == 1 && L >= 6) {
        MessageBox::popWithData("商店解锁", _timers.wrap([this] {
            // The map is held still until the tap, which releases it before the shop opens.
            _view.lockMoveMap(true);
            showGuide5(18, frontArt(), "hitAreaMC", [this] {
                _view.lockMoveMap(false);
                if (auto* f = front()) f->onShopBtnClick();
                takeOff(kGuide5);
            });
        }));
        advance(GuideList::GUIDE_SHOP);
    }
    if (overlay && !passed(GuideList::GUIDE_SHOP, 2) && S == 1 && L >= 6) overlay->checkGuide();
    if (overlay) overlay->checkGuide();

    // Passed before the restart, so the second run goes past this test; without that the call
    // would repeat without end.
    if (!passed(GuideList::GUIDE7_b, 1) && S == 1 && L == 4) {
        advance(GuideList::GUIDE7_b);
        startGuide();
        return;
    }
    if (!passed(GuideList::GUIDE7_c, 1) && S == 1 && L == 5) {
        advance(GuideList::GUIDE7_c);
        startGuide();
        return;
    }
    if (!passed(GuideList::GUIDE7_a, 1) && S == 1 && L == 3) {
        advance(GuideList::GUIDE7_a);
        checkGuide5();
        return;
    }
    // Brings the card pointer back on later runs, because GUIDE7_a is passed before the player has
    // answered it.
    if (passed(GuideList::GUIDE7_a, 1) && S == 1 && L > 1 && !passed(GuideList::GUIDE5, 1)) {
        checkGuide5();
        return;
    }
    if (passed(GuideList::GUIDE5, 1) && !passed(GuideList::GUIDE5, 2) && S == 1 && L == 3) {
        showGuide5(17, &_view, "", [this] { firstTaskTap(); });
        // The clip is fetched again after showGuide5 so that its parts, too, receive mouse events
        // on this frame.
        if (auto clip = clipNamed(kGuide5))
            if (auto* box = dynamic_cast<DisplayObjectContainer*>(clip.get())) box->setMouseChildren(true);
        return;
    }
    // There is no return, so the tower hint and the level hand below may be up together.
    if (!passed(GuideList::GUIDE_TOWER, 1) && _view.towerButtonShown()) startTowerGuide_1();

    if (S == 1 && L >= 1 && L <= static_cast<int>(kLevelPointers.size())) {
        const Rect& r = kLevelPointers[static_cast<size_t>(L - 1)];
        if (auto* art = asContainer(_view.artNode())) {
            // The hand goes into the art and not the view, because the rectangles are in the art's
            // coordinates; keepHand must get the same parent, or the destructor would not
            // recognise the hand.
            GuideManager::inst().manuPoint(r.x, r.y, r.width, r.height, kHandLeft, false, false, art);
            keepHand(art);
        }
    }
}

void ChapterGuideScripts::Impl::digTap() {
    takeOff(kGuide5);
    // The map is moved before the pointing, so the hand is aimed at the button's final place.
    _view.setMapOffset(0);
    _view.boundCheck(digMove(_view.chapter()));
    pointAt(raw(_view.digButton()));
    onNextPress([this] {
        UmengameManager::Event("EVENT_C1_GOTOSEARCH1");
        GuideManager::inst().hideAutoPoint();
        startGuide();
    });
}

void ChapterGuideScripts::Impl::freeFightTap() {
    takeOff(kGuide5);
    UmengameManager::Event("EVENT_C1_FREEFIGHT1");
    CEngine::enterModule(kBlankLoading);
    // The blank loading goes whatever became of the map; the introduction only opens over it.
    auto openHall = _timers.wrap([] { CEngine::enterModule(kHallFree); });
    CClass::loadBundle({kHallBundle}, nullptr, [openHall]() mutable {
        CEngine::exitModule(kBlankLoading);
        openHall();
    });
}

void ChapterGuideScripts::Impl::lostBattleTap() {
    takeOff(kGuide5);
    auto clip = clipNamed(kGuide1);
    auto* overlay = front();
    if (!clip || !overlay) return;
    // This clip gets no tap here; the next run of startGuide takes it off once it is past the
    // introductions.
    if (auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get())) timeline->gotoAndStop(5);
    overlay->addChild(clip);
}

void ChapterGuideScripts::Impl::firstTaskTap() {
    takeOff(kGuide5);
    if (!taskModule()) {
        CToolLog::o().error(std::string("ChapterGuideScripts: no module ") + CModuleTask::NAME);
        return;
    }
    // One after the other; the module is looked up again at each step.
    taskModule()->giveFirstTask(_timers.wrap([this] {
        // Passed only once giveFirstTask has answered; without an answer, the next run at level 3
        // shows the hint again. From here on a missing module ends the sequence quietly, with the
        // step already passed.
        advance(GuideList::GUIDE5);
        auto* tasks = taskModule();
        if (!tasks) return;
        tasks->requireTasks(_timers.wrap([this] {
            auto* shown = taskModule();
            if (!shown) return;
            shown->showCurrentTaskFromLocal(_timers.wrap([this] {
                UmengameManager::Event("EVENT_MISSION1");
                startGuide();
            }));
        }));
    }));
}

void ChapterGuideScripts::Impl::checkGuide5() {
    auto* overlay = front();
    if (overlay) overlay->checkGuide();
    // Tested here as well, because the method can be called directly and startGuide also calls it
    // from level 2 on; at level 2 the front view is checked but no hint appears.
    if (!passed(GuideList::GUIDE5, 1) && chapterOfLatest() == 1 && levelOfLatest() >= 3) {
        if (overlay) overlay->addCardTip();
        showGuide5(1, &above(), "hitMC", [this] {
            takeOff(kGuide5);
            if (auto* f = front()) f->onCardBtnClick();
        });
    }
}

void ChapterGuideScripts::Impl::checkGuideFirstInCardUp() {
    _view.lockMoveMap(true);
    // Progress is not tested here: startGuide has done that before its calls, and another caller
    // must do so itself.
    showGuide5(9, &above(), "hitMC", [this] {
        takeOff(kGuide5);
        if (auto* f = front()) f->onCardBtnClick();
    });
}

bool ChapterGuideScripts::Impl::unlockEightCardGuide() {
    // The step is passed on the first call, so a second tap on the level gets false and goes
    // through.
    if (passed(GuideList::GUIDE_EIGHT_UNLOCKED, 1)) return false;
    _view.lockMoveMap(true);
    showGuide5(4, frontArt(), "", [this] {
        _view.lockMoveMap(false);
        if (auto* f = front()) f->onCardBtnClick();
        takeOff(kGuide5);
    });
    advance(GuideList::GUIDE_EIGHT_UNLOCKED);
    return true;
}

void ChapterGuideScripts::Impl::guideFreeFight2() {
    // Needs step 1 passed and step 2 open, so closing a free fight before the first hint or after
    // this one shows nothing.
    if (!ButtonService::inst().freeFightUnlocked() || !passed(GuideList::GUIDE_FREE_FIGHT, 1) ||
        passed(GuideList::GUIDE_FREE_FIGHT, 2))
        return;
    advance(GuideList::GUIDE_FREE_FIGHT);
    showGuide5(13, &_view, "", [] { takeOff(kGuide5); });
}

void ChapterGuideScripts::Impl::startTowerGuide_1() {
    auto clip = clipNamed(kTowerGuide);
    if (!clip) return;
    if (auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get())) timeline->gotoAndStop(1);
    above().addChild(clip);
    _tower = clip;
    _towerParent = &above();
    // The tower has its own clip and tap slot, so starting it leaves a guide5 hint in place.
    _towerTap = platform::Subscription(*clip, MouseEvent::CLICK, platform::listener(_timers.wrap([this] {
        auto c = clipNamed(kTowerGuide);
        if (!c || c->parent() != &above()) return;
        _towerTap.reset();
        overTowerGuide_1();
    })));
}

void ChapterGuideScripts::Impl::overTowerGuide_1() {
    advance(GuideList::GUIDE_TOWER);
    // Needed when the method is called directly, without the tap that empties the slot first.
    _towerTap.reset();
    takeOff(kTowerGuide);
    // The map goes to offset 0 before the hand is placed, as in digTap, but here the next press
    // merely hides the hand and does not restart the chain.
    _view.setMapOffset(0);
    pointAt(raw(_view.towerButton()));
    onNextPress([] { GuideManager::inst().hideAutoPoint(); });
}

// Impl gets a reference to an owner still being built: _impl is initialised before _getLose, so
// its constructor may store the reference but must not use the flag.
ChapterGuideScripts::ChapterGuideScripts(WorldMapChapterView& view) : _impl(std::make_unique<Impl>(*this, view)) {}
// Defined here and not in the header, because unique_ptr can delete Impl only where the class is
// complete.
ChapterGuideScripts::~ChapterGuideScripts() = default;

void ChapterGuideScripts::startGuide() { _impl->startGuide(); }
void ChapterGuideScripts::checkGuide5() { _impl->checkGuide5(); }
void ChapterGuideScripts::checkGuideFirstInCardUp() { _impl->checkGuideFirstInCardUp(); }
bool ChapterGuideScripts::unlockEightCardGuide() { return _impl->unlockEightCardGuide(); }
void ChapterGuideScripts::guideFreeFight2() { _impl->guideFreeFight2(); }
void ChapterGuideScripts::startTowerGuide_1() { _impl->startTowerGuide_1(); }
void ChapterGuideScripts::overTowerGuide_1() { _impl->overTowerGuide_1(); }

}  // namespace zentrove
