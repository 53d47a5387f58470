/*
 * Builds the hub screen and runs what happens on it: horizontal scrolling turns the planet, pushes
 * and bus events reach their handlers, and guide steps decide which hints show. Joining the stage
 * for the first time runs onInitialize, which builds the children, subscribes, and starts either
 * the check-in or the steps that follow it. Those steps, in afterCheckin, fetch the event list and
 * refresh the buttons and the guide. Pushes, bus events, replies and delays are wrapped by or
 * started from _timers, which dispose cancels before the children go.
 */
#include "game/ui/mainScene/MainSceneGpu.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/utils/CToolLog.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/specialEvent/CModuleSpecialEvent.h"
#include "game/module/specialEvent/SpecialEvtHelper.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/ui/chat/ChatEntery.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/MainSceneUserInfo.h"
#include "game/ui/mainScene/RemoteMSGView.h"
#include "game/ui/mainScene/TopButtonContainer.h"
#include "game/ui/mainScene/bg/BgEarth.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "game/ui/mainScene/menu/MenuContainer.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

namespace {
// A tenth of a degree in radians. setRotation divides by it, so a turn of pi equals 1800 pixels of
// scroll.
constexpr double kRadPerPixel = std::numbers::pi / 1800;

// This lookup and the next may give null, so callers test the result.
CModuleMainSceneGpu* hub() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMainSceneGpu>(CModuleMainSceneGpu::NAME);
}
CModuleSpecialEvent* specialEvent() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleSpecialEvent>(CModuleSpecialEvent::NAME);
}
}  // namespace

MainSceneGpu::MainSceneGpu(std::shared_ptr<QCpuGpuScene> scene)
    : _pair(std::move(scene)), _asset(CModuleMainSceneGpu::crtGpuAsset()) {
    setName(NAME);
    setHasElasticEdges(true);
    setElasticity(0.1);
    setHorizontalScrollPolicy(POLICY_ON);
    setVerticalScrollPolicy(POLICY_OFF);
    calculateScrollRange();
    // With _turning off the setter below only stores the start position and leaves _rotation
    // alone.
    _turning = false;
    setHorizontalScrollPosition(START_POSITION);
    _turning = true;
    setWidth(CApplicationConfig::o().STAGE_WIDTH);
    setHeight(CApplicationConfig::o().STAGE_HEIGHT);
    // Hidden until isGuide reports step 1 of "first_in"; onStage and startGuide show the view
    // under the same test.
    setVisible(GuideService::inst().isGuide("first_in", 1));
    _scrollStart = platform::listener([this] { _scrolling = true; });
    _scrollComplete = platform::listener([this] { _scrolling = false; });
    addEventListener(SCROLL_START, _scrollStart);
    addEventListener(SCROLL_COMPLETE, _scrollComplete);
    // From "scrollStart" to "scrollComplete" the view takes the touches as one
    // group: a touch that began on a building goes on to the view only, so the
    // building never sees its release as a tap.
    _capture = platform::listener([this](platform::Event& e) { regroup(e); });
    // Registered for the capture phase, so regroup sees a touch ahead of the children. dispose
    // must pass the same flag to take it off.
    addEventListener(platform::gpu::TouchEvent::TOUCH, _capture, true);
    _added = platform::listener([this] { onStage(); });
    addEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _added);
}

// Everything this view subscribed runs through its guard, so a view dropped
// without dispose leaves no callback behind.
MainSceneGpu::~MainSceneGpu() = default;

// The planet sets the horizontal limits. The vertical range is empty, in line with the vertical
// policy being off.
void MainSceneGpu::calculateScrollRange() {
    _minH = BgEarth::getMinX();
    _maxH = BgEarth::getMaxX();
    _minV = 0;
    _maxV = 0;
}

void MainSceneGpu::layoutChildren() {
    // Drags turn the planet; the content itself stays where it is.
    _viewPort->setX(0);
    _viewPort->setY(-_vPos);
}

void MainSceneGpu::refreshClipRect() { setScrollRect(platform::display::Rectangle{0, 0, viewWidth(), viewHeight()}); }

void MainSceneGpu::setHorizontalScrollPosition(double v) {
    // NaN equals nothing, itself included, so the comparison alone would let it through to be
    // stored.
    if (std::isnan(v) || v == horizontalScrollPosition()) return;
    ScrollContainer::setHorizontalScrollPosition(v);
    // Position 0 is stored without turning the planet, and so is any position set before
    // buildChildren has made _bg. Otherwise _rotation takes the angle turnTo returns, which is
    // where the next setRotation starts from.
    if (!_turning || v == 0 || !_bg) return;
    _rotation = _bg->turnTo(v);
}

void MainSceneGpu::regroup(platform::Event& e) {
    // The target test lets the view's own events pass; without it the copy dispatched below could
    // be regrouped again.
    if (!_scrolling || e.target() == this) return;
    auto* te = dynamic_cast<platform::gpu::TouchEvent*>(&e);
    if (!te) return;
    e.stopPropagation();
    // A copy is retargeted and sent from the view, while the original event stops here.
    platform::gpu::Touch touch = te->touch();
    touch.target = this;
    platform::gpu::TouchEvent again(touch);
    dispatchEvent(again);
}

platform::display::DisplayObject* MainSceneGpu::hitTest(platform::display::Point local, bool forTouch) {
    // The base class decides first: a point it misses stays a miss, even during a drag.
    auto* hit = ScrollContainer::hitTest(local, forTouch);
    // While a drag runs the view takes every touch itself.
    if (hit && _scrolling) return this;
    return hit;
}

void MainSceneGpu::setRotation(double r) {
    // The old angle has to be read before it is overwritten. Going from 1.0 to 0.65 leaves 0.35,
    // which adds about 200.5 pixels to the scroll position; a larger angle moves it the other way.
    const double d = _rotation - r;
    _rotation = r;
    scrollToPosition(horizontalScrollPosition() + d / kRadPerPixel, 0, ROTATE_SECONDS);
}

std::shared_ptr<platform::display::DisplayObject> MainSceneGpu::backgroundLayers() const { return _bg; }

void MainSceneGpu::onInitialize() {
    // Keeps onStage from running this twice, and tells dispose that there are subscriptions to
    // remove.
    _initialized = true;
    CEngine::playBackgroundMusic();
    // The children come before the subscriptions, because a friend request that finds no planet is
    // dropped.
    buildChildren();
    // Pushes and bus events.
    _pushFright = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { onFright(body); }));
    _pushFriend = CRemoteCall::pushAction(_timers.wrap([this](const Json&) {
        if (_bg && _bg->bgEarth()) _bg->bgEarth()->showNewFriendRequest();
    }));
    _pushStory = CRemoteCall::pushAction(_timers.wrap([this](const Json& body) { onStoryAward(body); }));
    CRemoteCall::o().addEventListener("requestFright", _pushFright);
    CRemoteCall::o().addEventListener("requestFriend", _pushFriend);
    CRemoteCall::o().addEventListener("storyAward", _pushStory);
    auto& bus = CEventBus::sharedBus();
    _bus.listen(bus, ButtonService::ROLETRAIN_UNLOCK, _timers.wrap([this] { setRotation(0.65); }));
    // Runs at each reconnect without looking at _triggered, which limits only the trigger in
    // afterCheckin.
    _bus.listen(bus, "KReconnectedToServer", _timers.wrap([] {
        CEngine::enterModule("CModuleChatListener");
        if (auto* sp = specialEvent()) {
            sp->trigerFromClient();
            sp->checkEvents();
        }
    }));
    // When the guide is far enough the check-in comes first and its callback runs afterCheckin.
    // Otherwise the steps run now, and _checkinPending lets a later onStage enter the check-in.
    if (GuideService::inst().isGuide("guide2", 5)) {
        enterCheckin();
        _checkinPending = false;
    } else {
        _checkinPending = true;
        afterCheckin();
        startGuide();
    }
    // Started in both cases, and after the direct afterCheckin call above, which therefore cannot
    // cancel it. The steps run again after FALLBACK_MS unless a check-in callback comes first. The
    // id is cleared before the call, so afterCheckin does not cancel a timer that is already
    // firing.
    _fallbackTimer = _timers.after(FALLBACK_MS, [this] {
        _fallbackTimer = 0;
        afterCheckin();
    });
}

void MainSceneGpu::onStage() {
    if (_disposed) return;
    if (!_initialized) onInitialize();
    // Reached when the view joins the stage again after the guide has moved on. The flag is
    // cleared before entering, and only onInitialize sets it, so the postponed check-in is entered
    // once.
    if (_checkinPending && GuideService::inst().isGuide("guide2", 5)) {
        _checkinPending = false;
        if (GuideService::inst().isGuide("first_in", 1)) setVisible(true);
        enterCheckin();
    } else {
        setButtonVisible();
        startGuide();
    }
    CEngine::playBackgroundMusic();
    if (auto* h = hub()) h->showDayOrNight();
}

void MainSceneGpu::enterCheckin() {
    // The JSON parameters carry a reference in place of the function itself; the callback is held
    // in _checkinCallback.
    _checkinCallback = ParamRef::callback(_timers.wrap([this](const Json&) { afterCheckin(); }));
    CEngine::enterModule("CModuleCheckin", {{"callback", ParamRef::ref(_checkinCallback)}});
}

void MainSceneGpu::afterCheckin() {
    if (_disposed) return;
    // A check-in callback that arrives ahead of the fallback timer cancels it, so the timer does
    // not repeat the steps.
    _timers.cancel(_fallbackTimer);
    _fallbackTimer = 0;
    CRemoteCall::o().request(CModuleSpecialEvent::ROUTE_LIST, Json::object(), _timers.wrap([this](const Json& reply) {
        // A failed or malformed reply leaves the event button as it was.
        if (!reply.is_object() || reply.contains("errcode")) return;
        const auto num = reply.value("uncompleteNum", Json(0));
        const auto list = reply.value("eventList", Json::array());
        // A count of 2 with a filled list shows the button for the first entry. With an empty list
        // the button still shows, but the record is null, and a tap opens the module without
        // parameters. A count of 0, or one that is no number, hides it.
        if (num.is_number() && num.get<double>() > 0) showSpEnter(list.is_array() && !list.empty() ? list[0] : Json());
        else hideSpEnter();
    }));
    setButtonVisible();
    startGuide();
    CEngine::getRemoteData("CDataDigInfo");
    if (auto* sp = specialEvent()) {
        // One trigger per view: the steps may run again at a late check-in callback.
        if (!_triggered) {
            _triggered = true;
            sp->trigerFromClient();
        }
        // Unlike the trigger, the check is repeated on each run.
        sp->checkEvents();
    }
}

void MainSceneGpu::buildChildren() {
    // Children added later lie on top, so the background goes in first.
    _bg = std::make_shared<MainSceneBg>();
    addChild(_bg);
    auto common = GpuBundleManager::o().getBundle(CModuleMainSceneGpu::commonAsset());
    if (!common)
        CToolLog::o().warn("MainSceneGpu: GPU bundle " + CModuleMainSceneGpu::commonAsset() + " is not loaded");
    // Without the common bundle these views are still created, with null art, so the members are
    // set either way. Only the event button is left out when its art is missing.
    auto panelArt = common ? common->createSprite(MainSceneUserInfo::SYMBOL) : nullptr;
    _userInfo = std::make_shared<MainSceneUserInfo>(panelArt);
    addChild(_userInfo);
    _marquee = std::make_shared<RemoteMSGView>(common ? common->createSprite(RemoteMSGView::SYMBOL) : nullptr);
    addChild(_marquee);
    _chatEntery = std::make_shared<ChatEntery>(common ? common->createSprite(ChatEntery::SYMBOL) : nullptr);
    addChild(_chatEntery);
    _topButtons = std::make_shared<TopButtonContainer>();
    addChild(_topButtons);
    _menu = std::make_shared<MenuContainer>();
    _menu->setX(MENU_X);
    _menu->setY(MENU_Y);
    addChild(_menu);
    auto spArt = common ? common->createSprite(SP_BUTTON) : nullptr;
    if (spArt) {
        // The name must be set before create, since the button takes its own name from the skin
        // and looks up the touch area by it.
        spArt->setName(SP_BUTTON);
        _spButton = BgButton::create(spArt, _timers.wrap([this] { onSpTap(); }));
        _spButton->setName(SP_BUTTON);
        _spButton->setX(SP_X);
        _spButton->setY(SP_Y);
        addChild(_spButton);
        // Stays hidden until a reply to afterCheckin's request reports uncompleted events.
        _spButton->setVisible(false);
    } else {
        CToolLog::o().warn(std::string("MainSceneGpu: no ") + SP_BUTTON + " in the common bundle");
    }
}

void MainSceneGpu::startGuide() {
    // Several paths call this method in quick succession; while the world map is being entered, a
    // further call must not enter it again.
    if (_disposed || CModuleWorldMap::isEntering) return;
    auto& guide = GuideService::inst();
    auto& flags = ButtonService::inst();
    // The first visit advances the guide and goes to the world map. There is no return, so the
    // hints below are still worked out for this visit.
    if (!guide.isGuide("first_in", 1)) {
        guide.nextGuide("first_in");
        setButtonVisible();
        CEngine::enterModule("CModuleWorldMap");
        CModuleWorldMap::isEntering = true;
    } else {
        setVisible(true);
        if (_bg) {
            if (!flags.cardEightUnlocked()) _bg->showStoryGestrue();
            else _bg->hideStoryGestrue();
        }
    }
    // Each case needs the cards unlocked and a guide step that isGuide does not report yet. With
    // only cardUnlocked set and "guide_first_card" not reported, the last case alone lights the
    // button. This method only turns the light on.
    const bool cardLight =
        (!guide.isGuide("gcard_deck_edit", 1) && !guide.isGuide("guide_home_card_btn", 1) && flags.cardEditUnlocked() &&
         flags.cardUnlocked()) ||
        (!guide.isGuide("gcard_upgrade", 1) && !guide.isGuide("guide_home_card_btn", 2) && flags.cardUpUnlocked() &&
         flags.cardUnlocked()) ||
        (!guide.isGuide("guide_home_card_btn", 3) && flags.cardFragmentA() && flags.cardUnlocked()) ||
        (!guide.isGuide("guide_first_card", 1) && flags.cardUnlocked());
    if (cardLight && _menu && _menu->cardBtn()) _menu->cardBtn()->showAninLight();
    BgEarth* earth = _bg ? _bg->bgEarth().get() : nullptr;
    if (earth) {
        if (!guide.isGuide("guide_home_hero_btn", 1) && flags.roleTrainUnlocked()) {
            earth->showGestrueInHero();
            if (earth->heroBtn()) earth->heroBtn()->showLabelMc();
        }
        if (!guide.isGuide("guide_home_frag_btn", 1) && flags.cardFragmentA() && earth->fragmentBtn())
            earth->fragmentBtn()->showLabelMc();
        if (!guide.isGuide("guide_home_fight_btn", 1) && flags.freeFightUnlocked() && earth->fightBtn())
            earth->fightBtn()->showLabelMc();
        // The shop has one condition more than the other buildings: its label is not shown once
        // isGuide reports step 2 of "gudie_shop".
        if (!guide.isGuide("guide_home_shop_btn", 1) && flags.shopUnlocked() && !guide.isGuide("gudie_shop", 2) &&
            earth->shopBtn())
            earth->shopBtn()->showLabelMc();
    }
    // At most one introduction starts per call, in the order ladder, arena, fragment. With ladder
    // and arena both unlocked and unseen, this call shows frame 14; frame 21 has to wait for a
    // call in which "guide_ladder_fight" is reported.
    if (flags.freeFightUnlocked() && flags.ladderFightUnlocked() && !guide.isGuide("guide_ladder_fight", 1))
        showIntroduction("guide_ladder_fight", 14, Building::Fight);
    else if (flags.freeFightUnlocked() && flags.arenaFightUnlocked() && !guide.isGuide("guide_arena_fight", 1))
        showIntroduction("guide_arena_fight", 21, Building::Fight);
    else if (flags.cardFragmentA() && !guide.isGuide("guide_fragment", 1))
        showIntroduction("guide_fragment", 19, Building::Fragment);
}

void MainSceneGpu::showIntroduction(const std::string& guideName, int frame, Building building) {
    // The guide advances before the art is looked up, so a missing clip still counts as shown, and
    // the gesture and the turn below still happen.
    GuideService::inst().nextGuide(guideName);
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    auto pair = _pair.lock();
    if (clip && pair) {
        if (auto* mc = dynamic_cast<platform::display::TimelineClip*>(clip.get())) mc->gotoAndStop(frame);
        // The clip goes on the classic scene, outside this view's children, which is why
        // _guideClip keeps it for dispose to remove.
        pair->cpuScene->aboveLayer().addChild(clip);
        _guideClip = clip;
        // One tap listener serves all introductions: it takes down whichever clip _guideClip holds
        // at the moment of the tap.
        if (!_guideTap) {
            _guideTap = platform::listener(_timers.wrap([this](platform::Event&, const Json&) {
                if (_guideClip && _guideClip->parent()) _guideClip->parent()->removeFromParentOf(*_guideClip);
            }));
        }
        clip->addEventListener(platform::display::MouseEvent::CLICK, _guideTap);
    }
    if (auto* earth = _bg ? _bg->bgEarth().get() : nullptr) {
        if (building == Building::Fight) earth->showGestrueInBattle();
        else earth->showGestrueInSP();
    }
    setRotation(INTRO_ROTATION);
}

void MainSceneGpu::setButtonVisible() {
    if (_menu) _menu->setButtonVisible();
    if (_topButtons) _topButtons->setButtonVisible();
    if (_bg) _bg->setButtonVisible();
}

void MainSceneGpu::showSpEnter(const Json& record) {
    _spRecord = record;
    if (_spButton) _spButton->setVisible(true);
}

void MainSceneGpu::hideSpEnter() {
    if (_spButton) _spButton->setVisible(false);
}

// The view holds no first-charge button; the top row's leaves at once.
void MainSceneGpu::hideFirstChargeBtn() {
    if (_topButtons) _topButtons->hideFirstChargeBtn();
}

void MainSceneGpu::onSpTap() {
    const auto played = _spRecord.is_object() ? _spRecord.value("drama_played", Json()) : Json();
    // The played mark counts as the number 1 or the string "1". A missing record or a played drama
    // opens the module plain; otherwise the drama and order ids go along.
    if (!_spRecord.is_object() || played == 1 || played == "1") {
        CEngine::enterModule(CModuleSpecialEvent::NAME);
        return;
    }
    auto row = SpecialEvtHelper::getCFGById(_spRecord.value("event_id", Json()));
    Json params = Json::object();
    // An event without a configuration row passes a null drama id.
    params["dramaid"] = row.is_object() ? row.value("dramaid", Json()) : Json();
    params["event_order_id"] = _spRecord.value("event_order_id", Json());
    CEngine::enterModule(CModuleSpecialEvent::NAME, params);
}

void MainSceneGpu::onFright(const Json& body) {
    const auto data = body.is_object() ? body.value("data", Json()) : Json();
    if (!data.is_number()) return;
    // Only whole values name a case: 2.5 or 2^32 + 2 must not start a duel.
    const double value = data.get<double>();
    // NaN differs from its own floor and infinity fails the range, so the cast below only sees
    // values an int can hold. -1 passes but ends in the default case and does nothing.
    if (value != std::floor(value) || value < -1 || value > 3) return;
    switch (static_cast<int>(value)) {
        case 0:
            CToolLog::o().debug(
                std::string("MainSceneGpu: the friend duel request (CXXXFightRequest) is not built yet"));
            break;
        case 1:
            CToolLog::o().debug(std::string("MainSceneGpu: the friend module's refuse handler is not built yet"));
            break;
        case 2:
            CToolLog::o().debug(std::string("MainSceneGpu: the friend module's agree handler is not built yet"));
            // The only case that does more than log.
            CEngine::enterModule("CModuleBattle", {{"battleType", 4}});
            break;
        case 3:
            CToolLog::o().debug(
                std::string("MainSceneGpu: the friend duel request (CXXXFightRequest) is not built yet"));
            break;
        default: break;
    }
}

void MainSceneGpu::onStoryAward(const Json& body) {
    // The body is captured by copy, as the reference ends with this call while the timer fires
    // later. Disposing the view within the delay cancels the award screen.
    _timers.after(STORY_AWARD_MS, [body] {
        CEngine::enterModule("CModuleGetCard", {{"type", "story"}, {"info", body}});
    });
}

void MainSceneGpu::dispose() {
    if (_disposed) return;
    // Set before the teardown, because onStage, afterCheckin and startGuide return early on it.
    _disposed = true;
    // Ends the delays and wrapped callbacks before the objects they use are taken down.
    _timers.cancelAll();
    _fallbackTimer = 0;
    removeEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _added);
    // A view that never reached the stage has made no push listeners, so there are none to remove.
    if (_initialized) {
        CRemoteCall::o().removeEventListener("requestFright", _pushFright);
        CRemoteCall::o().removeEventListener("requestFriend", _pushFriend);
        CRemoteCall::o().removeEventListener("storyAward", _pushStory);
        _bus.clear();
    }
    // Releases the bundle named at construction; the common bundle used by buildChildren is not
    // touched here.
    GpuBundleManager::o().disposeGpuBundle(_asset);
    if (_guideClip) {
        // The base class's dispose does not reach this clip on the other scene, so its listener
        // and its place there are removed by hand.
        if (_guideTap) _guideClip->removeEventListener(platform::display::MouseEvent::CLICK, _guideTap);
        if (_guideClip->parent()) _guideClip->parent()->removeFromParentOf(*_guideClip);
    }
    _guideClip.reset();
    removeEventListener(platform::gpu::TouchEvent::TOUCH, _capture, true);
    // The children end their own subscriptions, pushes and timers.
    ScrollContainer::dispose();
}

}  // namespace zentrove
