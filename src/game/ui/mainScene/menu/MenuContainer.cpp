/*
 * Builds the hub's fly-out menu, opens it and keeps the badges on its items current. Items are
 * created once and join one of two groups as they fall due; the switcher then sends both groups
 * out or back together. Badge state comes from server replies, server pushes and the shared event
 * bus, and ends up as visible parts of the item art. The mailbox is checked in two linked
 * requests, awards first and then mail, because the second reply is judged by the picture the
 * first one set. Callbacks that use the view pass through _timers, or are removed in unsubscribe.
 */
#include "game/ui/mainScene/menu/MenuContainer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/specialEvent/CModuleSpecialEvent.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/MainSceneGpu.h"
#include "game/ui/mainScene/menu/BtnGroup.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "game/ui/mainScene/menu/MenuBtn.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using json = zentrove::Json;
using platform::display::DisplayObjectPtr;

namespace {

// A reply that is null, a list or plain text counts as failed, as does an object with "errcode".
// An empty object passes, and its missing fields then fall back to the defaults of the readers.
bool failed(const json& reply) { return !reply.is_object() || reply.contains("errcode"); }

// The art of one item: a sprite of the common hub bundle.
DisplayObjectPtr makeSkin(const std::string& symbol) {
    auto bundle = GpuBundleManager::o().getBundle(CModuleMainSceneGpu::commonAsset());
    DisplayObjectPtr skin;
    if (bundle) skin = bundle->createSprite(symbol);
    // A missing bundle and a missing sprite end the same way: the error is logged and an empty
    // sprite with the right name stands in, so callers get an object in either case.
    if (!skin) {
        CToolLog::o().error("MenuContainer: no sprite " + symbol + " in " + CModuleMainSceneGpu::commonAsset());
        skin = std::make_shared<platform::gpu::GpuSprite>();
        skin->setName(symbol);
    }
    return skin;
}

// 12:00 or 18:00 on the calendar day of `at` in the device's time zone, or
// that hour of the next day when `at` is later.
int64_t nextLocalHour(int64_t atMillis, int hour) {
    // Rounds down to whole seconds before 1970 too: -1500 ms divides to -1 with remainder -500, so
    // one more is taken off to give -2.
    std::time_t seconds = static_cast<std::time_t>(atMillis / 1000 - (atMillis % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A negative tm_isdst lets mktime work out whether daylight saving applies on that date, so
    // the result is the wanted hour on the wall clock.
    local.tm_isdst = -1;
    int64_t at = static_cast<int64_t>(std::mktime(&local)) * 1000;
    // An instant exactly on the hour stays on today, giving a wait of 0. Later ones move a day on:
    // for hour 12, 13:00 gives noon tomorrow. mktime carries day 32 into the next month, and the
    // time fields are set again because the first mktime may have adjusted them.
    if (atMillis > at) {
        local.tm_mday += 1;
        local.tm_hour = hour;
        local.tm_min = 0;
        local.tm_sec = 0;
        local.tm_isdst = -1;
        at = static_cast<int64_t>(std::mktime(&local)) * 1000;
    }
    return at;
}

}  // namespace

MenuContainer::MenuContainer() { setName("MenuContainer"); }

// The bus handlers hold a bare pointer to this view, so they must go even when dispose was not
// called. After dispose this does nothing, as _subscribed is already false.
MenuContainer::~MenuContainer() { unsubscribe(); }

void MenuContainer::initialize() {
    // Later children are drawn over earlier ones, so the items lie beneath the switcher in
    // _topLayer.
    _bgLayer = std::make_shared<platform::gpu::GpuSprite>();
    _itemLayer = std::make_shared<platform::gpu::GpuSprite>();
    _topLayer = std::make_shared<platform::gpu::GpuSprite>();
    addChild(_bgLayer);
    addChild(_itemLayer);
    addChild(_topLayer);

    // The items must exist before the requests and subscriptions below, whose handlers use them
    // without checking each one.
    makeItems();

    _menuBtn = std::make_shared<MenuBtn>(makeSkin(MenuBtn::ART_NAME));
    _topLayer->addChild(_menuBtn);
    _menuClick = platform::listener([this] { onMenuClick(); });
    _menuBtn->addEventListener(MenuBtn::MENU_CLICK, _menuClick);

    askMenuNewEvent();
    checkAwardMail();
    checkActiveTask();
    subscribe();
    setButtonVisible();

    // The switcher's state is set first because onMenuClick reads it to choose between flying out
    // and sinking back. This opening call follows the rules of a real tap: it plays the click
    // sound and does nothing while the hub scrolls.
    _menuBtn->setMenuOpen();
    onMenuClick();
}

void MenuContainer::makeItems() {
    _leftGroup = std::make_unique<BtnGroup>(BtnGroup::Direction::Left, BASE_X, BASE_Y, _itemLayer);
    _upGroup = std::make_unique<BtnGroup>(BtnGroup::Direction::Up, BASE_X, BASE_Y, _itemLayer);

    // The mail and card taps use this view and so are wrapped by the guard. The other two capture
    // nothing and need none.
    _mailBtn = std::make_shared<BtnItem>(makeSkin("spr_ms_menu_yj"), _timers.wrap([this] { tapMail(); }));
    _taskBtn = std::make_shared<BtnItem>(makeSkin("spr_ms_menu_rw"), [] { CEngine::enterModule("CModuleActiveTask"); });
    _cardBtn = std::make_shared<BtnItem>(makeSkin("spr_ms_menu_kz"), _timers.wrap([this] { tapCards(); }));
    _sysBtn = std::make_shared<BtnItem>(makeSkin("spr_ms_menu_cd"), [] { CEngine::enterModule("CModuleMenu"); });

    for (auto* item : {_mailBtn.get(), _taskBtn.get(), _cardBtn.get(), _sysBtn.get()}) item->hideAninLight();
    // Frame 1 of "main" is the mailbox without awards and frame 2 the one with awards;
    // mailShowsAward reads this frame back later.
    if (auto* clip = dynamic_cast<platform::display::TimelineClip*>(_mailBtn->part("main").get())) clip->gotoAndStop(1);
    showPart(_mailBtn.get(), "newflag", false);
    showPart(_sysBtn.get(), "reddot", false);
}

void MenuContainer::subscribe() {
    // Without this flag a second call would register each handler twice, and unsubscribe could
    // then take off only the push listeners stored last.
    if (_subscribed) return;
    _subscribed = true;
    auto& bus = CEventBus::sharedBus();
    _bus.listen(bus, CEventConsts::KEvent_ACHIEVEMENT_UNLOCKED, [this] { showPart(_sysBtn.get(), "reddot", true); });
    _bus.listen(bus, BUS_HIDE_NEW_ACTASK, [this] { showPart(_taskBtn.get(), "newflag", false); });
    _bus.listen(bus, BUS_CHECK_AWARD_MAIL, [this] { checkAwardMail(); });
    _bus.listen(bus, CEventConsts::KReconnectedToServer, [this] { onReconnected(); });

    auto& remote = CRemoteCall::o();
    // The push actions are kept in members because unsubscribe has to hand the same objects back
    // to remove them.
    _pushNewMail = CRemoteCall::pushAction(_timers.wrap([this](const json&) { onNewMailPush(); }));
    _pushTaskComplete = CRemoteCall::pushAction(_timers.wrap([this](const json&) { checkActiveTask(); }));
    _pushCheckAward = CRemoteCall::pushAction(_timers.wrap([this](const json&) { checkActiveTask(); }));
    remote.addEventListener(PUSH_NEW_MAIL, _pushNewMail);
    remote.addEventListener(PUSH_TASK_COMPLETE, _pushTaskComplete);
    remote.addEventListener(PUSH_CHECK_AWARD, _pushCheckAward);

    // The shared flag may have changed while the menu was off the stage, so the dot is read afresh
    // on each return.
    _addedToStage = platform::listener([this] { showPart(_sysBtn.get(), "reddot", AchDataManager::hasNewAch); });
    addEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _addedToStage);
}

void MenuContainer::unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _bus.clear();
    auto& remote = CRemoteCall::o();
    remote.removeEventListener(PUSH_NEW_MAIL, _pushNewMail);
    remote.removeEventListener(PUSH_TASK_COMPLETE, _pushTaskComplete);
    remote.removeEventListener(PUSH_CHECK_AWARD, _pushCheckAward);
    removeEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _addedToStage);
}

void MenuContainer::dispose() {
    unsubscribe();
    // Unlike the replies, these timers would outlive the view: they go with it.
    _timers.cancelAll();
    // The switcher is missing when the view is disposed before initialize has run.
    if (_menuBtn) _menuBtn->removeEventListener(MenuBtn::MENU_CLICK, _menuClick);
    Control::dispose();
}

size_t MenuContainer::pendingEnergyTimers() const { return _timers.pending(); }

// A missing item or a missing part is passed over in silence, so badge updates also work on the
// empty sprite that makeSkin supplies when art is absent.
void MenuContainer::showPart(BtnItem* item, const char* part, bool shown) {
    if (!item) return;
    if (auto p = item->part(part)) p->setVisible(shown);
}

bool MenuContainer::mailShowsAward() const {
    // The award state has no field of its own: it lives in the clip's current frame. Art without a
    // timeline clip therefore reports no award.
    auto* clip = _mailBtn ? dynamic_cast<platform::display::TimelineClip*>(_mailBtn->part("main").get()) : nullptr;
    return clip && clip->currentFrame() == 2;
}

// --- which items are due, and the flight ---

void MenuContainer::setButtonVisible() {
    // This method is public and may be called before initialize; the groups are created together,
    // so testing one covers both.
    if (!_leftGroup) return;
    bool added = false;
    // The result of add goes in through |=, which runs the call even when added is already true.
    // With a short-circuiting || the later items would be skipped.
    added |= _leftGroup->add(_mailBtn);
    added |= _upGroup->add(_sysBtn);

    bool tasksDue = false;
    auto dic = JsonManager::o().getJson("xdataDic");
    // With no dictionary or no usable "guidetype" the value counts as 0, so the tasks item then
    // waits for step 5 of "guide2". Only the value 1 selects "guide_prelude_7_0", step 1.
    const json guideType = dic ? LooseValue::field(*dic, "guidetype") : json();
    if (LooseValue::numberOr(guideType, 0) == 1) {
        tasksDue = GuideService::inst().isGuide("guide_prelude_7_0", 1);
    } else {
        tasksDue = GuideService::inst().isGuide("guide2", 5);
    }
    if (tasksDue) added |= _leftGroup->add(_taskBtn);
    if (ButtonService::inst().cardUnlocked()) added |= _leftGroup->add(_cardBtn);

    // With the menu closed, new items stay where they are until the next opening sends out their
    // whole group.
    if (added && _menuBtn && _menuBtn->openMenu()) flyOut();
}

void MenuContainer::onMenuClick() {
    // A tap during a drag of the hub is dropped entirely, with neither sound nor movement.
    if (hubScrolling()) return;
    CSoundManager::getInstance().playClickSound();
    if (_menuBtn->openMenu()) {
        flyOut();
    } else {
        sinkBack();
    }
}

void MenuContainer::flyOut() {
    _leftGroup->flyOut();
    _upGroup->flyOut();
}

void MenuContainer::sinkBack() {
    _leftGroup->back();
    _upGroup->back();
}

bool MenuContainer::hubScrolling() const {
    // A source that was set takes precedence over the hub view. Setting an empty function brings
    // the default back, and with no registered view the hub counts as still.
    if (_scrollingSource) return _scrollingSource();
    auto* view = CModuleMainSceneGpu::registeredView();
    return view && view->isScrolling();
}

void MenuContainer::setScrollingSource(std::function<bool()> source) { _scrollingSource = std::move(source); }

// --- taps ---

void MenuContainer::tapMail() {
    // The flag is taken down at the tap without asking the server; a later mail check can raise it
    // again.
    showPart(_mailBtn.get(), "newflag", false);
    CEngine::enterModule("CModuleMail");
    UmengameManager::Event("EVENT_MAILBOX_CLICK");
}

void MenuContainer::tapCards() {
    auto& guide = GuideService::inst();
    auto& flags = ButtonService::inst();
    // These checks run in order, and each reads the guide state that earlier nextGuide calls may
    // just have changed. One tap can advance "guide_home_card_btn" more than once, so reordering
    // or merging the conditions can change where the guide ends up. All of it happens before the
    // card module is entered.
    if (!guide.isGuide("gcard_deck_edit", 1) && !guide.isGuide("guide_home_card_btn", 1) && flags.cardEditUnlocked())
        guide.nextGuide("guide_home_card_btn");
    if (!guide.isGuide("gcard_upgrade", 1) && !guide.isGuide("guide_home_card_btn", 2) && flags.cardUpUnlocked())
        guide.nextGuide("guide_home_card_btn");
    if (!guide.isGuide("guide_home_card_btn", 4) && flags.cardEightUnlocked()) guide.nextGuide("guide_home_card_btn");
    if (!guide.isGuide("guide_home_card_btn", 3) && flags.cardFragmentA()) guide.nextGuide("guide_home_card_btn");
    if (guide.isGuide("guide_eight_unlocked", 1) && !guide.isGuide("guide_eight_unlocked", 2))
        guide.nextGuide("guide_eight_unlocked");
    if (!guide.isGuide("guide_first_card", 1)) guide.nextGuide("guide_first_card");
    if (!guide.isGuide("guide_card_up_first_in", 1) && guide.isGuide("gudie_card_up_unlock", 1))
        guide.nextGuide("guide_card_up_first_in");
    _cardBtn->hideAninLight();
    CEngine::enterModule("CModuleCardGroup");
}

// --- badges ---

void MenuContainer::askMenuNewEvent() {
    CRemoteCall::o().request(ROUTE_MENU_NEW_EVENT, json::object(), _timers.wrap([this](const json& reply) {
        if (failed(reply)) return;
        const bool waiting = LooseValue::flag(LooseValue::field(reply, "hasNewAch"));
        showPart(_sysBtn.get(), "reddot", waiting);
        // The answer is also stored in the shared flag, which the ADDED_TO_STAGE handler here and
        // the system menu's achievement icon both read.
        AchDataManager::hasNewAch = waiting;
    }));
}

void MenuContainer::checkAwardMail() {
    CRemoteCall::o().request(ROUTE_CHECK_AWARD, json::object(),
                             _timers.wrap([this](const json& reply) { onAwardReply(reply); }));
}

void MenuContainer::onAwardReply(const json& reply) {
    // A failed award check ends the chain here: the picture stays as it was and the mail check is
    // not sent.
    if (failed(reply)) return;
    if (auto* clip = dynamic_cast<platform::display::TimelineClip*>(_mailBtn->part("main").get())) {
        clip->gotoAndStop(LooseValue::numberOr(LooseValue::field(reply, "awardNum"), 0) > 0 ? 2 : 1);
    }
    // Sent only after the frame is set, since onMailReply reads that frame to decide about the
    // flag.
    toMailCheck();
}

void MenuContainer::toMailCheck() {
    CRemoteCall::o().request(ROUTE_CHECK_MAIL, json::object(),
                             _timers.wrap([this](const json& reply) { onMailReply(reply); }));
}

void MenuContainer::onMailReply(const json& reply) {
    const bool award = mailShowsAward();
    // Waiting mail always sounds, but raises "newflag" only when the award picture is not already
    // showing. With awardNum 0 and count 2 the flag appears; with awardNum 3 and count 2 frame 2
    // stands alone.
    if (!failed(reply) && LooseValue::numberOr(LooseValue::field(reply, "count"), 0) > 0) {
        showPart(_mailBtn.get(), "newflag", !award);
        CSoundManager::getInstance().playSoundByName(SOUND_NEW_MAIL);
    } else {
        // Awards without counted mail sound only on the first check: awardNum 3 and count 0 play
        // once, and the same replies later are silent. A failed mail reply also takes this branch
        // and hides the flag.
        if (award && !_firstMailChecked) CSoundManager::getInstance().playSoundByName(SOUND_NEW_MAIL);
        showPart(_mailBtn.get(), "newflag", false);
    }
    _firstMailChecked = true;
}

void MenuContainer::onNewMailPush() {
    // The flag and sound below do not wait for the server. The replies to this check settle the
    // flag afterwards, hiding it if the award picture takes over.
    checkAwardMail();
    showPart(_mailBtn.get(), "newflag", true);
    CSoundManager::getInstance().playSoundByName(SOUND_NEW_MAIL);
}

void MenuContainer::checkActiveTask() {
    CRemoteCall::o().request(ROUTE_TASK_AWARD, json::object(),
                             _timers.wrap([this](const json& reply) { onActiveTaskReply(reply); }));
}

void MenuContainer::onActiveTaskReply(const json& reply) {
    if (failed(reply)) {
        CToolLog::o().debug("MenuContainer: " + std::string(ROUTE_TASK_AWARD) + " failed: " + reply.dump());
        return;
    }
    const bool hasAward = LooseValue::flag(LooseValue::field(reply, "hasAward"));
    const json& energy = LooseValue::field(reply, "hasFreeEnergy");
    // Without the energy object only the award decides the flag, and no timers are started.
    if (!energy.is_object()) {
        showPart(_taskBtn.get(), "newflag", hasAward);
        return;
    }
    const bool noonChance = LooseValue::flag(LooseValue::field(energy, "hasNoonChance"));
    const bool nightChance = LooseValue::flag(LooseValue::field(energy, "hasNightChance"));
    showPart(_taskBtn.get(), "newflag", hasAward || noonChance || nightChance);

    auto server = CToolDate::dateFromJsonString(LooseValue::field(energy, "serverTime"));
    // The waits are measured from the server's clock, so without a readable server time the flag
    // set above is all that is updated.
    if (!server) return;
    const int64_t s = server->time_since_epoch().count();
    // A timer is needed only for a meal neither taken nor open now; an open one has raised the
    // flag already. At 10:00 the noon wait is 7,200,000 ms and the evening wait 28,800,000 ms.
    if (!LooseValue::flag(LooseValue::field(energy, "isNoonGetted")) && !noonChance)
        startEnergyTimer(double(nextLocalHour(s, 12) - s));
    if (!LooseValue::flag(LooseValue::field(energy, "isNightGetted")) && !nightChance)
        startEnergyTimer(double(nextLocalHour(s, 18) - s));
}

void MenuContainer::startEnergyTimer(double delayMs) {
    // A wait of 0 arises when the server time is exactly on the hour, and the flag is then raised
    // at once.
    if (delayMs <= 0) {
        showPart(_taskBtn.get(), "newflag", true);
        return;
    }
    _timers.after(delayMs, [this] { showPart(_taskBtn.get(), "newflag", true); });
}

void MenuContainer::onReconnected() {
    // This restarts the whole mail chain, so the award picture and the mail flag are both brought
    // up to date.
    checkAwardMail();
    // A boss event may be due again, and the hub's entrance follows the list.
    if (auto* events =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleSpecialEvent>(CModuleSpecialEvent::NAME)) {
        events->trigerFromClient();
        events->checkEvents();
    }
}

}  // namespace zentrove
