/*
 * Plays the closing clip of a duel and reports once when it has ended. refreshData is the way in:
 * it stores the parameters, has _initView build and start the win or fail clip, then fills the
 * panels, the life digits and the sound. A frame listener turns the clip's progress into cues at
 * set frames. The clip's end leads through _onPlayEnd and a zero-delay timer to close, which calls
 * the owner.
 */
#include "game/ui/battle/gpu/SBattleGateEndView.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/gpu/SBattleGateView.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayEvents;

namespace {

constexpr double STAMP_X = 376.6;
constexpr double STAMP_Y = 581.9;
constexpr double LIFE_TIP_Y = 363.9;
constexpr double MY_TIP_X = 82.45;
constexpr double OPPO_TIP_X = 721.95;
constexpr double BIG_LIFE_SIZE = 120;

// A null parent, or one that is no container, gives null, so lookups can be chained without a
// check after each step.
platform::display::DisplayObjectPtr child(platform::display::DisplayObject* parent, const std::string& name) {
    auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name) : nullptr;
}

// A duel handed over in the parameters comes before the current one; a reference that does not
// resolve falls back to the current duel.
std::shared_ptr<Duel> duelOf(const Json& params) {
    if (params.is_object() && params.contains("duel"))
        if (auto d = ParamRef::get<Duel>(params["duel"])) return d;
    return CDataModuleDuel::current();
}

}  // namespace

SBattleGateEndView::SBattleGateEndView(std::function<void()> onClosed)
    : QELSprite(NODE_NAME), _onClosed(std::move(onClosed)) {}

// Covers a view destroyed without dispose, since the timer callbacks capture this. An id of 0
// means that no timer is pending.
SBattleGateEndView::~SBattleGateEndView() {
    if (auto* rt = platform::Runtime::current()) {
        if (_soundTimer) rt->timers().clearTimer(_soundTimer);
        if (_closeTimer) rt->timers().clearTimer(_closeTimer);
    }
}

// Hides the classic layer as the gate comes up; the GPU layer is hidden separately, by the cue at
// HIDE_GPU_FRAME.
void SBattleGateEndView::initialize() {
    QELSprite::initialize();
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleHideCpuLayer);
}

// Does not call onClosed, so a gate disposed before its end goes without a report. The frame
// listener must be removed here because it captures this and is not wrapped by _guard.
void SBattleGateEndView::dispose() {
    if (_enterFrame) removeEventListener(DisplayEvents::ENTER_FRAME, _enterFrame);
    if (auto* rt = platform::Runtime::current()) {
        if (_soundTimer) rt->timers().clearTimer(_soundTimer);
        if (_closeTimer) rt->timers().clearTimer(_closeTimer);
    }
    _soundTimer = _closeTimer = 0;
    _guard.reset();
    if (_contentReel) _contentReel->onComplete = nullptr;
    QELSprite::dispose();
}

// Needs _params stored beforehand, as the frame cues read it later. Parameters that are not an
// object count as a defeat.
void SBattleGateEndView::_initView(const Json& params) {
    _win = params.is_object() && LooseValue::flag(params.value("win", Json(false)));
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    const char* symbol = _win ? WIN_CLIP : FAIL_CLIP;
    if (bundle) _contentReel = bundle->createMovieClip(symbol);
    if (!_contentReel) {
        // No art: the result must still come.
        CToolLog::o().warn(std::string("SBattleGateEndView: the clip \"") + symbol +
                           "\" of \"battle_gate\" is missing");
        _onPlayEnd();
        return;
    }
    _contentReel->setName(symbol);
    _contentReel->loop = false;
    _contentReel->onComplete = _guard.wrap([this] { _onPlayEnd(); });
    addChild(_contentReel);
    _contentReel->gotoAndPlay(1);
    _lastFrame = 0;
    // _lastFrame is the last art frame whose cues have run. If it is 10 and the clip stands at 14,
    // the art is at 13, so 11, 12 and 13 run in turn and the cue at 12 still fires.
    _enterFrame = platform::listener([this](platform::Event&) {
        if (!_contentReel) return;
        const int frame = _contentReel->currentFrame() - 1;  // the art counts from 0
        // A slow frame may pass several art frames at once: none of their events is lost.
        while (_lastFrame < frame) onFrame(++_lastFrame);
    });
    addEventListener(DisplayEvents::ENTER_FRAME, _enterFrame);
}

void SBattleGateEndView::onFrame(int frame) {
    if (frame == HIDE_GPU_FRAME) CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleHideGpuLayer);
    if (frame == LIFE_TIP_FRAME) showLifeTip();
    if (frame == STAMP_FRAME) showStamp();
}

// Needs a win and a reward that holds "passed". A false value still gives a stamp,
// "img_notpassed"; a missing key gives none.
void SBattleGateEndView::showStamp() {
    if (!_win) return;
    const Json reward = _params.value("reward", Json(nullptr));
    if (!reward.is_object() || !reward.contains("passed")) return;
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (!bundle || !_contentReel) return;
    auto stamp = bundle->createImage(LooseValue::flag(reward["passed"]) ? "img_passed" : "img_notpassed");
    if (!stamp) return;
    stamp->setName("stamp");
    stamp->setX(STAMP_X);
    stamp->setY(STAMP_Y);
    addChild(stamp);
}

void SBattleGateEndView::showLifeTip() {
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    auto duel = duelOf(_params);
    if (!bundle || !duel) return;
    auto tip = bundle->createMovieClip(LIFE_TIP_CLIP);
    if (!tip) return;
    tip->setName(LIFE_TIP_CLIP);
    tip->loop = false;
    tip->setY(LIFE_TIP_Y);
    addChild(tip);
    auto me = duel->myself();
    auto oppo = duel->opponent();
    auto spr = child(tip.get(), "lifeTipSpr");
    auto escapeTip = child(spr.get(), "escapeTip");
    auto firstTip = child(spr.get(), "firstTip");
    auto show = [&](bool escape, double x) {
        tip->setX(x);
        if (escapeTip) escapeTip->setVisible(escape);
        if (firstTip) firstTip->setVisible(!escape);
    };
    // The first case that fits decides: own escape, the opponent's escape, then equal lives. With
    // 0 life each and no escape, the first-player tip stands at 82.45 if this player went first
    // and at 721.95 otherwise. Unequal lives without an escape need no tip.
    if (me && LooseValue::flag(me->get("escape"))) {
        show(true, MY_TIP_X);
    } else if (oppo && LooseValue::flag(oppo->get("escape"))) {
        show(true, OPPO_TIP_X);
    } else if (me && oppo && me->life() == oppo->life()) {
        const Json first = duel->get("firstPlayer");
        const bool meFirst = first.is_string() && first.get<std::string>() == duel->myPlayerName();
        show(false, meFirst ? MY_TIP_X : OPPO_TIP_X);
    } else {
        tip->setVisible(false);
    }
}

// Leaves the closing to a timer so that the owner's callback does not run inside the clip's
// completion, or inside refreshData when the art is missing. A further call while the timer waits
// does nothing. Without a runtime there is no timer, so it closes at once.
void SBattleGateEndView::_onPlayEnd() {
    auto* rt = platform::Runtime::current();
    if (!rt) {
        close();
        return;
    }
    if (_closeTimer) return;
    _closeTimer = rt->timers().setTimeout(0, _guard.wrap([this] {
        _closeTimer = 0;
        close();
    }));
}

void SBattleGateEndView::close() {
    if (_closed) return;
    _closed = true;
    // Moved into a local, so the function being run outlives this view if the owner lets go of it
    // in the callback.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed();
}

void SBattleGateEndView::refreshData(const Json& params) {
    _params = params.is_object() ? params : Json::object();
    // Has to come before the filling, because it sets _win and _contentReel. Without a duel the
    // clip still plays, but panels, digits, music and sound are left as they are.
    _initView(_params);
    auto duel = duelOf(_params);
    if (!duel || !_contentReel) return;
    auto me = duel->myself();
    auto oppo = duel->opponent();
    auto myPanel = std::dynamic_pointer_cast<platform::gpu::GpuSprite>(child(_contentReel.get(), "myPanel"));
    auto oppoPanel = std::dynamic_pointer_cast<platform::gpu::GpuSprite>(child(_contentReel.get(), "oppoPanel"));
    // A panel of other art stops only its own filling.
    try {
        // fillPanel throws a type private to its own file when a part is missing, hence the catch
        // (...).
        if (me && myPanel) SBattleGateView::fillPanel(myPanel.get(), *me);
    } catch (...) {
    }
    try {
        if (oppo && oppoPanel) SBattleGateView::fillPanel(oppoPanel.get(), *oppo);
    } catch (...) {
    }
    auto bigLife = [&](const char* name, int life) {
        auto holder = child(_contentReel.get(), name);
        auto text = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(child(holder.get(), "numText"));
        if (!text) return;
        // The same name under which GateEndFont registers its digits; they are built at size 120
        // too.
        text->setFontName(FONT);
        text->setFontSize(BIG_LIFE_SIZE);
        text->setColor(0xffffff);
        text->setText(std::to_string(life));
    };
    if (me) bigLife("myBigLife", me->life());
    if (oppo) bigLife("oppoBigLife", oppo->life());
    // The loser's panel goes grey: the opponent's after a win, this player's after a defeat.
    auto grey = _win ? oppoPanel : myPanel;
    if (grey) grey->setFilters({CToolGpuImage::CreateGrayFilter()});
    CSoundManager::getInstance().stopMusic(false);
    if (auto* rt = platform::Runtime::current()) {
        const std::string sound = _win ? "s_win" : "s_fail";
        // The result sound follows 200 ms after the music is stopped, and is cancelled if the view
        // goes first.
        _soundTimer = rt->timers().setTimeout(SOUND_DELAY_MS, _guard.wrap([this, sound] {
            _soundTimer = 0;
            CSoundManager::getInstance().playSoundByName(sound);
        }));
    }
}

}  // namespace zentrove
