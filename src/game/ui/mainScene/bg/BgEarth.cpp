/*
 * Puts the buildings on the hub's turning planet and answers their taps. onBuilt() creates them
 * inside the turning container, subscribes to the friend push and the reconnect event and runs the
 * first red-dot checks; setButtonVisible() then applies the feature unlocks. A building whose art
 * is missing stays null, and the code that uses one allows for that. Taps on buildings, replies
 * and events reach the planet through _guard, which dispose() resets before the base class is
 * taken down.
 */
#include "game/ui/mainScene/bg/BgEarth.h"

#include <numbers>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/task/CModuleTask.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

// Accepts null, so the result of a part lookup can be passed straight in.
void setShown(const DisplayObjectPtr& obj, bool shown) {
    if (obj) obj->setVisible(shown);
}

bool passed(const std::string& guide, int step) { return GuideService::inst().isGuide(guide, step); }

// "guidetype" of "xdataDic" reads 1 whether it is written as a number or a text.
bool guideTypeIsOne() {
    // A missing table or field counts as "not 1", which makes tapStory() open the world map.
    auto dic = JsonManager::o().getJson("xdataDic");
    if (!dic || !dic->is_object() || !dic->contains("guidetype")) return false;
    return LooseValue::number((*dic)["guidetype"]) == 1.0;
}

void enter(const std::string& module, const Params& params = nullptr) { CEngine::enterModule(module, params); }

}  // namespace

BgEarth::BgEarth() : BgItem("spr_ms_bgEarth", UPPER_DEGREES, LOWER_DEGREES, 1) {
    setName("BgEarth");
    setX(X);
    setY(Y);
}

BgEarth::~BgEarth() = default;

// Turns a limit angle into a scroll position: 8 degrees inside the limit, converted to radians and
// divided by the turn per unit, rSpeed. It is worked out once, on the first call.
double BgEarth::getMinX() {
    static const double v = (LOWER_DEGREES + 8) * std::numbers::pi / 180 / (rSpeed * 1);
    return v;
}

// The same conversion for the other end. An upper limit of 38 degrees, for example, would leave
// 30, about 0.524 radians, to be divided by rSpeed.
double BgEarth::getMaxX() {
    static const double v = (UPPER_DEGREES - 8) * std::numbers::pi / 180 / (rSpeed * 1);
    return v;
}

// Returns null when the bundle, the turning container or the sprite is missing, so one absent
// picture doesn't stop the others from being built. An empty name leaves the sprite's own name
// alone. The position is in the container's coordinates, which makes the building turn with the
// planet.
BgButtonPtr BgEarth::makeBuilding(const std::string& bundleName, const std::string& art, const std::string& name,
                                  double x, double y, BgButton::TapFn tap, double pressScale) {
    auto bundle = GpuBundleManager::o().getBundle(bundleName);
    auto* turning = dynamic_cast<DisplayObjectContainer*>(ui().get());
    if (!bundle || !turning) return nullptr;
    DisplayObjectPtr skin = bundle->createSprite(art);
    if (!skin) return nullptr;
    if (!name.empty()) skin->setName(name);
    skin->setX(x);
    skin->setY(y);
    turning->addChild(skin);
    // A decoration passes on a null handler; a real tap is wrapped, so that it no longer runs once
    // the guard has been reset.
    auto button = BgButton::create(skin, tap ? BgButton::TapFn(_guard.wrap(std::move(tap))) : nullptr, pressScale);
    // Everything the tutorial and the checks switch starts hidden.
    setPart(button, false, "gestrue", false);
    setPart(button, true, "reddot", false);
    button->hideLabelMc();
    return button;
}

// The parts sit in two places: the red dot is looked up in the button's UI, the "gestrue" hint in
// its skin. With the wrong onUi value the part may not be found, and nothing changes.
void BgEarth::setPart(const BgButtonPtr& button, bool onUi, const std::string& part, bool visible) {
    if (!button) return;
    setShown(BgButton::partOf(onUi ? button->getUI() : button->getSkin(), part), visible);
}

// Without a UI nothing is built or subscribed, and since _subscribed stays false, dispose() then
// has nothing to remove.
void BgEarth::onBuilt() {
    const std::string dayNight = BgItem::dayNightAsset();
    if (!ui()) return;
    setRotationRadians(START_ROTATION);

    // Decorations get no tap handler and a press scale of 1, so they keep their size.
    _storyDecoration = makeBuilding(dayNight, "spr_ms_storyb", "", 204.05, 237.5, nullptr, 1);
    _story = makeBuilding(dayNight, "spr_ms_hdb", "spr_ms_hd", 1072.2, 142, [this] { tapStory(); });
    _friend = makeBuilding(dayNight, "spr_ms_friendb", "spr_ms_friend", 1011.15, 443.45, [this] { tapFriend(); });
    _hero = makeBuilding(dayNight, "spr_ms_herob", "spr_ms_hero", 406.05, 130.9, [this] { tapHero(); });
    _shop = makeBuilding(dayNight, "spr_ms_shopb", "spr_ms_shop", 803.05, 121.45, [this] { tapShop(); });
    _task = makeBuilding(dayNight, "spr_ms_xsb", "spr_ms_xs", 673.85, 121.45, [this] { tapTask(); });
    _fragment = makeBuilding(dayNight, "spr_ms_spb", "spr_ms_sp", 1287.3, 589.4, [this] { tapFragment(); });
    _fight = makeBuilding(dayNight, "spr_ms_battleb", "spr_ms_battle", 877.2, 338.7, [this] { tapFight(); });
    _eventDecoration =
        makeBuilding(CModuleMainSceneGpu::commonAsset(), "spr_ms_eventb", "spr_ms_event", 438.35, 361.85, nullptr, 1);
    if (_eventDecoration)
        setShown(BgButton::partOf(BgButton::partOf(_eventDecoration->getSkin(), "spr_event"), "label"), false);

    // Kept in a member because dispose() must hand the very same object to removeEventListener().
    _onRequestFriend = CRemoteCall::pushAction(_guard.wrap([this](const Json&) {
        if (_friend) setPart(_friend, true, "reddot", true);
    }));
    CRemoteCall::o().addEventListener(PUSH_REQUEST_FRIEND, _onRequestFriend);
    _onReconnected = platform::listener(_guard.wrap([this](platform::Event&, const Json&) { onReconnected(); }));
    CEventBus::sharedBus().addEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    _subscribed = true;

    // The friend dot waits for a server reply, while the shop and task dots are set at once from
    // data already held.
    checkFriendDot();
    checkShopDot();
    checkTaskDot();
}

// Anything but a successful reply with "res" true counts as no request, and puts out both the dot
// and the flag that tapFriend() reads.
void BgEarth::checkFriendDot() {
    CRemoteCall::o().request(ROUTE_CHECK_FRIEND, Json::object(), _guard.wrap([this](const Json& reply) {
        bool waiting = reply.is_object() && !reply.contains("errcode") && reply.value("res", Json(false)) == true;
        _friendRequestWaiting = waiting;
        setPart(_friend, true, "reddot", waiting);
    }));
}

// Either a payback or a discount is enough for the dot; without a tip object it goes out.
void BgEarth::checkShopDot() {
    const auto& tip = ShopMainMenuTip::data;
    bool offer =
        tip.is_object() && (tip.value("payback", Json(false)) == true || tip.value("discount", Json(false)) == true);
    setPart(_shop, true, "reddot", offer);
}

void BgEarth::checkTaskDot() { setPart(_task, true, "reddot", CModuleTask::mhasNewTask); }

// The new tip has to be stored before checkShopDot(), which reads it from there. A failed reply
// keeps the old tip and dot.
void BgEarth::onReconnected() {
    CRemoteCall::o().request(ROUTE_MAIN_MENU_TIP, Json::object(), _guard.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        ShopMainMenuTip::data = reply;
        checkShopDot();
    }));
    checkTaskDot();
}

// Sets the flag along with the dot, so that the next tap opens the friend module with the
// new-request parameter.
void BgEarth::showNewFriendRequest() {
    setPart(_friend, true, "reddot", true);
    _friendRequestWaiting = true;
}

// These switches may be called even if a building was not made, since setPart() ignores a null
// button.
void BgEarth::showGestrueInHero() { setPart(_hero, false, "gestrue", true); }
void BgEarth::hideGestrueInHero() { setPart(_hero, false, "gestrue", false); }
void BgEarth::showGestrueInSP() { setPart(_fragment, false, "gestrue", true); }
void BgEarth::hideGestrueInSP() { setPart(_fragment, false, "gestrue", false); }
void BgEarth::showGestrueInBattle() { setPart(_fight, false, "gestrue", true); }
void BgEarth::hideGestrueInBattle() { setPart(_fight, false, "gestrue", false); }
void BgEarth::showGestrueInStory() { setPart(_story, false, "gestrue", true); }
void BgEarth::hideGestrueInStory() { setPart(_story, false, "gestrue", false); }

// The fight building and its label follow different unlocks: the building can be visible while
// free fights are still locked. Its label is then hidden, and a tap leads to showFightLocked().
void BgEarth::setButtonVisible() {
    const ButtonService& flags = ButtonService::inst();
    auto show = [](const BgButtonPtr& b, bool v) {
        if (b) b->setVisible(v);
    };
    show(_storyDecoration, flags.storyUnLocked());
    show(_story, true);
    show(_friend, flags.mailUnlocked());
    show(_hero, flags.roleTrainUnlocked());
    show(_shop, flags.shopUnlocked());
    show(_task, flags.taskUnlock());
    show(_fragment, flags.cardFragmentA());
    show(_fight, flags.fightBtnUnlocked());
    show(_eventDecoration, true);
    if (_fight)
        setShown(BgButton::partOf(BgButton::partOf(_fight->getSkin(), "spr_battle"), "label"),
                 flags.freeFightUnlocked());
}

// The prelude opens only while neither guide step is passed and the guide type is 1; in each other
// case the world map opens.
void BgEarth::tapStory() {
    if (passed("guide_prelude_7_0", 1) || passed("guide2", 5) || !guideTypeIsOne()) enter("CModuleWorldMap");
    else enter("CModuleWorldPrelude");
}

// The waiting flag only decides whether the module gets a parameter. The dot goes out on the tap
// in either case.
void BgEarth::tapFriend() {
    Params params = _friendRequestWaiting ? Params{{"newFriendRequest", true}} : Params(nullptr);
    enter("CModulFriend", params);
    setPart(_friend, true, "reddot", false);
    UmengameManager::Event("EVENT_SNS_CLICK");
}

// The guide moves on only if its step is still open and the feature is unlocked, but the module is
// entered regardless.
void BgEarth::tapHero() {
    hideGestrueInHero();
    if (!passed("guide_home_hero_btn", 1) && ButtonService::inst().roleTrainUnlocked()) {
        GuideService::inst().nextGuide("guide_home_hero_btn");
        if (_hero) _hero->hideLabelMc();
    }
    enter("CModuleHeroCardEdit");
}

// The two guides advance independently: the first needs no unlock, the second waits for the shop
// to be unlocked.
void BgEarth::tapShop() {
    if (_shop) _shop->hideLabelMc();
    if (!passed("gudie_shop", 2)) GuideService::inst().nextGuide("gudie_shop");
    if (!passed("guide_home_shop_btn", 1) && ButtonService::inst().shopUnlocked())
        GuideService::inst().nextGuide("guide_home_shop_btn");
    enter("CModuleShop");
}

void BgEarth::tapTask() {
    setPart(_task, true, "reddot", false);
    enter("CModuleTask");
}

// Opens a chooser over the classic scene instead of entering a module directly. The guide step is
// taken before the chooser is looked up, so it counts even if the chooser can't be shown.
void BgEarth::tapFragment() {
    hideGestrueInSP();
    if (!passed("guide_home_frag_btn", 1) && ButtonService::inst().cardFragmentA()) {
        GuideService::inst().nextGuide("guide_home_frag_btn");
        if (_fragment) _fragment->hideLabelMc();
    }
    auto cls = CClass::getClassDirect(MODE_CHOOSER_CLASS, MODE_CHOOSER_BUNDLE);
    // The cast gives null when the class makes something that is no container; that case ends in
    // the same warning as a missing class.
    auto chooser = cls ? std::dynamic_pointer_cast<DisplayObjectContainer>(cls->create()) : nullptr;
    auto scene = QELDirector::o().currentCpuScene();
    if (!chooser || !scene) {
        CToolLog::o().warn(std::string("hub: no mode chooser (") + MODE_CHOOSER_CLASS + " or a classic scene missing)");
        return;
    }
    // The chooser outlives the planet when the player leaves the hub; its
    // buttons reach nothing of the planet.
    auto onClick = [&chooser](const std::string& part, std::function<void()> fn) {
        // A part the chooser's art lacks is passed over. The captured reference is good only
        // because onClick is used within this call.
        if (auto btn = chooser->getChildByName(part))
            btn->addEventListener(MouseEvent::CLICK, platform::listener(std::move(fn)));
    };
    onClick("fragmentBtn", [] {
        CSoundManager::getInstance().playClickSound();
        enter("CModuleFragment");
    });
    onClick("decomposeBtn", [] {
        CSoundManager::getInstance().playClickSound();
        enter("CModuleDecomposeGpu");
    });
    // The chooser owns the button that holds this listener, so a strong pointer would keep the
    // chooser alive after it is closed.
    std::weak_ptr<DisplayObjectContainer> own = chooser;
    onClick("closeBtn", [own] {
        CSoundManager::getInstance().playClosePanelSound();
        // The locked pointer keeps the chooser alive while it is being removed from its own
        // parent.
        if (auto c = own.lock()) {
            if (auto* parent = c->parent()) parent->removeChild(c.get());
        }
    });
    scene->aboveLayer().addChild(chooser);
}

// The lock is tested first, so a tap on the locked building neither advances the guide nor hides
// the hint.
void BgEarth::tapFight() {
    if (!ButtonService::inst().freeFightUnlocked()) {
        showFightLocked();
        return;
    }
    if (!passed("guide_home_fight_btn", 1)) {
        GuideService::inst().nextGuide("guide_home_fight_btn");
        if (_fight) _fight->hideLabelMc();
    }
    hideGestrueInBattle();
    enter("CModuleHall");
}

// Shows a guide clip over the root layer, stopped at the frame for this message; a tap on the clip
// takes it away. Without the clip the tap has no visible effect.
void BgEarth::showFightLocked() {
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    if (!clip) return;
    if (auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get()))
        timeline->gotoAndStop(FIGHT_LOCKED_FRAME);
    // One removal listener for the kept clip, however often it is shown.
    static const platform::Listener removeOnTap = platform::listener([](platform::Event& e) {
        // currentTarget is the clip the listener was added to, even if the tap hit one of its
        // children. The listener captures nothing, so it doesn't depend on the planet still
        // existing.
        if (auto* c = dynamic_cast<platform::display::DisplayObject*>(e.currentTarget())) {
            if (auto* parent = c->parent()) parent->removeChild(c);
        }
    });
    clip->addEventListener(MouseEvent::CLICK, removeOnTap);
    QCpuRootNode::o().aboveLayer().addChild(clip);
}

// The flag lets a repeated call skip the removal, and also covers a planet that was never built.
void BgEarth::dispose() {
    if (_subscribed) {
        _subscribed = false;
        CRemoteCall::o().removeEventListener(PUSH_REQUEST_FRIEND, _onRequestFriend);
        CEventBus::sharedBus().removeEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    }
    // Comes before the base class's dispose(), so that a late reply can't reach buildings that are
    // being taken down.
    _guard.reset();
    BgItem::dispose();
}

}  // namespace zentrove
