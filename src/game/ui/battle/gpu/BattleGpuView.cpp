/*
 * Puts the battle background and the button sprite on the GPU stage and turns button clicks into
 * battle actions. initialize() builds the sprite from its bundle and wires the buttons: the
 * entrust buttons pass their clicks to the battle view, while escape and skip go through a
 * question box, then mark the own player and send a request whose error reply is announced on the
 * event bus. Running effects are registered with keepEffect() so that dispose() can stop them, and
 * after that no new ones are taken.
 */
#include "game/ui/battle/gpu/BattleGpuView.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/ui/battle/BattleSettingView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::ui::Button;

namespace {

constexpr const char* MODULE_RULE = "CModuleBattleRule";
constexpr const char* ROUTE_ESCAPE = "battle.battleHandler.escapeDuel";
constexpr const char* ROUTE_AUTO = "battle.battleHandler.autoBattle";
constexpr const char* EVENT_ESCAPE_ERROR = "onEscapeError";

void warn(const std::string& what) { CToolLog::o().warn(std::string("[BattleGpuView] ").append(what)); }

// Tower, EventFirst and EventOthers battles may be skipped, not left.
bool skippable(int battleType) {
    using T = CBattleConsts::Battle_Type;
    // Decides which of two buttons initialize() shows: for a Tower battle skipButton is visible
    // and escapeButton hidden, for a type not listed here the reverse.
    return battleType == T::Tower || battleType == T::EventFirst || battleType == T::EventOthers;
}

// Marks the own side of the running duel, so the command queue runs the coming end at once.
void markMyself(const char* key) {
    auto duel = CDataModuleDuel::current();
    auto me = duel ? duel->myself() : nullptr;
    if (me) me->set(key, true);
    else warn(std::string("no running duel to mark ").append(key));
}

std::string backgroundName() {
    const Json* params = BattleParams::params();
    // Absent parameters, a value that is no object, a missing key and a non-string name all end as
    // an empty string, which initialize() answers with a warning instead of loading an image.
    if (!params || !params->is_object()) return "";
    auto it = params->find("bgImageName");
    return it != params->end() && it->is_string() ? it->get<std::string>() : "";
}

// The key's presence alone counts as an error, whatever its value; a reply that is not an object
// counts as none.
bool hasErrcode(const Json& reply) { return reply.is_object() && reply.contains("errcode"); }

}  // namespace

BattleGpuView::BattleGpuView() : QELLayer(NAME) {}

BattleGpuView::~BattleGpuView() = default;

void BattleGpuView::setBattleView(BattleView* view) { _battleView = view; }

std::shared_ptr<Button> BattleGpuView::button(const std::string& name) const {
    // Gives null when the sprite was not built, has no child of that name, or the child is not a
    // Button, so callers test the result before use.
    return _contentSprite ? std::dynamic_pointer_cast<Button>(_contentSprite->getChildByName(name)) : nullptr;
}

void BattleGpuView::wire(const std::string& name, void (BattleGpuView::*handler)(platform::Event&),
                         platform::Listener& slot) {
    auto b = button(name);
    if (!b) return;
    // The listener is stored in the caller's member slot as well as added to the button; when the
    // button is missing, the slot is left untouched.
    slot = platform::listener([fn = _guard.wrap([this, handler](platform::Event& e) { (this->*handler)(e); })](
                                  platform::Event& e) mutable { fn(e); });
    b->addEventListener(Button::TRIGGERED, slot);
}

void BattleGpuView::initialize() {
    QELLayer::initialize();
    _background = std::make_shared<QELImageLoader>();
    _background->setName("background");
    // Index 0 puts the background beneath the button sprite, which is added later on top.
    addChildAt(_background, 0);
    // The battle entry names the background; the battle parameters carry it.
    const std::string bg = backgroundName();
    if (!bg.empty()) _background->setImageSource(bg);
    else warn("the battle parameters name no background");

    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (bundle) _contentSprite = bundle->createSprite(SPRITE);
    if (!_contentSprite) {
        warn(std::string("no ").append(SPRITE).append(" in bundle ").append(BUNDLE));
        // Without the sprite there are no buttons to wire, so the layer stays up with its
        // background only.
        return;
    }
    addChild(_contentSprite);
    entrustButton = button("entrustButton");
    cancelEntrustButton = button("cancelEntrustButton");
    // Entrusting starts out as off, so only the button that turns it on is left showing.
    if (cancelEntrustButton) cancelEntrustButton->setVisible(false);
    const bool skip = skippable(BattleParams::battleType());
    if (auto b = button("escapeButton")) b->setVisible(!skip);
    if (auto b = button("skipButton")) b->setVisible(skip);

    if (entrustButton) {
        _onEntrust = platform::listener([fn = _guard.wrap([this](platform::Event& e) {
            // The view is looked up at click time rather than captured, so a click does nothing
            // once there is no battle view.
            if (auto* view = battleView()) view->_onClickEntrust(&e);
        })](platform::Event& e) mutable { fn(e); });
        entrustButton->addEventListener(Button::TRIGGERED, _onEntrust);
    }
    if (cancelEntrustButton) {
        _onCancelEntrust = platform::listener([fn = _guard.wrap([this](platform::Event& e) {
            if (auto* view = battleView()) view->_onClickCancelEntrust(&e);
        })](platform::Event& e) mutable { fn(e); });
        cancelEntrustButton->addEventListener(Button::TRIGGERED, _onCancelEntrust);
    }
    wire("escapeButton", &BattleGpuView::_onClickEscape, _onEscape);
    wire("skipButton", &BattleGpuView::_onClickSkip, _onSkip);
    wire("settingButton", &BattleGpuView::_onClickSetting, _onSetting);
    wire("ruleButton", &BattleGpuView::_onClickRule, _onRule);
    wire("speedButton1", &BattleGpuView::_onClickspeedButton1, _onSpeed1);
    wire("speedButton1_5", &BattleGpuView::_onClickspeedButton1_5, _onSpeed1_5);
    wire("speedButton2", &BattleGpuView::_onClickspeedButton2, _onSpeed2);
    // Comes last because it needs the sprite in place to find the speed buttons; it also sets the
    // bundle's frame rate for the stored speed.
    _refreshSpeedButton();
}

void BattleGpuView::_refreshSpeedButton() {
    const double speed = CSystemSettingManager::getBattleSpeed();
    // 1, 1.5 and 2 are exact as doubles, so comparing with == is reliable; one button shows at a
    // time, and none for any other speed.
    if (auto b = button("speedButton1")) b->setVisible(speed == 1);
    if (auto b = button("speedButton1_5")) b->setVisible(speed == 1.5);
    if (auto b = button("speedButton2")) b->setVisible(speed == 2);
    // The cast cuts off a fraction: a product of 37.5 would become 37.
    if (auto bundle = GpuBundleManager::o().getBundle(BUNDLE)) bundle->setFps(static_cast<unsigned>(BASE_FPS * speed));
}

void BattleGpuView::nextSpeed() {
    CSoundManager::getInstance().playClickSound();
    const double speed = CSystemSettingManager::getBattleSpeed();
    // Cycles 1, 1.5, 2 and back to 1; any other stored value also goes to 1. The speed is stored
    // before the refresh, which reads it back from the settings.
    CSystemSettingManager::setBattleSpeed(speed == 1 ? 1.5 : speed == 1.5 ? 2 : 1);
    _refreshSpeedButton();
}

// The visible button shows the current speed, so a click on any of the three means the same step
// onward.
void BattleGpuView::_onClickspeedButton1(platform::Event&) { nextSpeed(); }
void BattleGpuView::_onClickspeedButton1_5(platform::Event&) { nextSpeed(); }
void BattleGpuView::_onClickspeedButton2(platform::Event&) { nextSpeed(); }

void BattleGpuView::_onClickSetting(platform::Event&) {
    CSoundManager::getInstance().playClickSound();
    QCpuRootNode::o().aboveLayer().addChild(std::make_shared<BattleSettingView>());
}

void BattleGpuView::_onClickEscape(platform::Event&) {
    CSoundManager::getInstance().playClickSound();
    QuestionBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_ESCAPE_QUES"),
                             _guard.wrap([this] { _escape(); }));
}

void BattleGpuView::_onClickSkip(platform::Event&) {
    CSoundManager::getInstance().playClickSound();
    QuestionBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_SKIP_QUES"),
                             _guard.wrap([this] { _autoBattle(); }));
}

void BattleGpuView::_onClickRule(platform::Event&) {
    CSoundManager::getInstance().playClickSound();
    CEngine::enterModule(MODULE_RULE);
}

void BattleGpuView::_escape() {
    // Lets one escape request run at a time; the flag is cleared when the reply arrives, whether
    // or not it carries an error.
    if (_escaping) return;
    _escaping = true;
    // Marked before the request goes out, so the mark is already there when the battle's end
    // arrives.
    markMyself("escape");
    CRemoteCall::o().request(ROUTE_ESCAPE, Json::object(), _guard.wrap([this](const Json& reply) {
        _escaping = false;
        if (hasErrcode(reply)) CEventBus::sharedBus().dispatchEventWith(EVENT_ESCAPE_ERROR);
    }));
}

void BattleGpuView::_autoBattle() {
    if (_skipping) return;
    _skipping = true;
    markMyself("autoBattle");
    CRemoteCall::o().request(ROUTE_AUTO, Json::object(), _guard.wrap([this](const Json& reply) {
        _skipping = false;
        // Skipping reports its failure under the same event name as escaping, so a listener can't
        // tell the two apart by name.
        if (hasErrcode(reply)) CEventBus::sharedBus().dispatchEventWith(EVENT_ESCAPE_ERROR);
    }));
}

bool BattleGpuView::keepEffect(std::shared_ptr<void> effect, std::function<void()> stop) {
    // False means nothing was stored, so the given stop will not be called from here.
    if (!effect || _disposed) return false;
    _effects.push_back({std::move(effect), std::move(stop)});
    return true;
}

void BattleGpuView::dropEffect(const void* effect) {
    // Matches by address and only forgets the entry, without calling its stop; an unknown pointer
    // changes nothing.
    std::erase_if(_effects, [effect](const RunningEffect& e) { return e.effect.get() == effect; });
}

void BattleGpuView::stopEffects() {
    // Taken out first: each stop drops its own entry.
    auto running = std::move(_effects);
    _effects.clear();
    // An effect kept by one of these stops lands in the emptied _effects and is not stopped by
    // this loop. During dispose() that can't happen, as keepEffect() already refuses.
    for (auto& e : running)
        if (e.stop) e.stop();
}

void BattleGpuView::dispose() {
    if (_disposed) return;
    // Set before anything is torn down, so a nested dispose() returns at once and a stop callback
    // can't register a new effect.
    _disposed = true;
    // Effects stop while the guard, the display tree and the battle view reference are still in
    // place, since their stop callbacks may use them.
    stopEffects();
    _guard.reset();
    QELLayer::dispose();
    _battleView.reset();
}

}  // namespace zentrove
