/*
 * Runs the opening gate: its clip plays to a hold frame, waits there until close is called, then
 * plays to its end and removes itself. _onEnterFrame drives this through the flags _sawHold,
 * _closing and _done. At the hold a short timer leads into the ready module, unless the gate is
 * already closing. finish disposes the view and tells first the owner, then the event bus.
 * refreshData fills the clip and does nothing before initialize has made it.
 */
#include "game/ui/battle/gpu/SBattleGateView.h"

#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayEvents;
using platform::display::DisplayObjectPtr;

namespace {

// A null parent, or one that is no container, gives null, which need turns into Missing.
DisplayObjectPtr child(platform::display::DisplayObject* parent, const std::string& name) {
    auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name) : nullptr;
}

// The panels are filled to the first part that is missing: a panel of other
// art keeps whatever it shows.
struct Missing {};

// Throws instead of returning null, so a run of lookups ends at the first gap. A part of the wrong
// type counts as missing too.
template <class T>
std::shared_ptr<T> need(platform::display::DisplayObject* parent, const std::string& name) {
    auto c = std::dynamic_pointer_cast<T>(child(parent, name));
    if (!c) throw Missing{};
    return c;
}

}  // namespace

SBattleGateView::SBattleGateView(std::function<void()> onClosed)
    : QELSprite(NODE_NAME), _onClosed(std::move(onClosed)) {}

// Covers a view destroyed without dispose, since the timer's callback captures this.
SBattleGateView::~SBattleGateView() {
    if (_enterTimer)
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_enterTimer);
}

void SBattleGateView::initialize() {
    QELSprite::initialize();
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (bundle) _contentReel = bundle->createMovieClip(CLIP);
    if (!_contentReel) {
        // Without its art the gate still has to let the battle go on: it holds
        // at once and goes as soon as it is closed.
        CToolLog::o().warn(std::string("SBattleGateView: the clip \"mc_gateopen\" of \"battle_gate\" is missing"));
    } else {
        _contentReel->setName(CLIP);
        _contentReel->loop = false;
        addChild(_contentReel);
        _contentReel->gotoAndPlay(1);
    }
    // Added with or without art, because the frame handler is what leads to finish.
    _enterFrame = platform::listener([this](platform::Event& e) { _onEnterFrame(e); });
    addEventListener(DisplayEvents::ENTER_FRAME, _enterFrame);
}

// Leaves _onClosed alone: finish disposes first and takes the callback afterwards. A gate disposed
// from outside does not report.
void SBattleGateView::dispose() {
    if (_enterFrame) removeEventListener(DisplayEvents::ENTER_FRAME, _enterFrame);
    if (_enterTimer) {
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_enterTimer);
        _enterTimer = 0;
    }
    _guard.reset();
    removeKuafu();
    if (_contentReel) {
        _contentReel->stop();
        _contentReel->onComplete = nullptr;
    }
    QELSprite::dispose();
}

void SBattleGateView::_onEnterFrame(platform::Event&) {
    if (_done) return;
    // The art counts its frames from 0, the clip from 1; no art stands for a
    // clip at its hold, or at its end once closed.
    const int frame = _contentReel ? _contentReel->currentFrame() - 1 : (_closing ? END_FRAME : HOLD_FRAME);
    // Runs once, on the first frame seen at or past the hold, so a slow frame that jumps over the
    // hold is caught as well.
    if (frame >= HOLD_FRAME && !_sawHold) {
        _sawHold = true;
        if (!_closing) {
            _stopped = true;
            // The + 1 turns the art frame into the clip's own count, and brings back a clip that
            // has already run past the hold.
            if (_contentReel) _contentReel->gotoAndStop(HOLD_FRAME + 1);
            const auto duel = CDataModuleDuel::current();
            if (duel && TableValue::flag(duel->get("kuafu"))) {
                if (auto bundle = GpuBundleManager::o().getBundle(BUNDLE)) {
                    _kuafuSprite = bundle->createSprite("spr_kuafu");
                    // The sprite lives inside the clip; without a clip to carry it, it is dropped
                    // at once.
                    if (_kuafuSprite && _contentReel) _contentReel->addChild(_kuafuSprite);
                    else _kuafuSprite.reset();
                }
            }
            if (auto* rt = platform::Runtime::current()) {
                _enterTimer = rt->timers().setTimeout(ENTER_DELAY_MS, _guard.wrap([this] {
                    _enterTimer = 0;
                    _enterReadyModule();
                }));
            }
        } else {
            // Closed before the hold, when close could do no more than set _closing, so it is
            // called again now that the clip is there. The return leaves the end check to a later
            // frame; a gate without art thus finishes one frame after this.
            close();
        }
        return;
    }
    if (frame >= END_FRAME) finish();
}

void SBattleGateView::_enterReadyModule() { CEngine::enterModule("CModuleBattleReady"); }

// May come before or after the hold. Before it, the clip simply plays on and _closing keeps the
// frame handler from stopping it. After it, the clip resumes from the hold. Without art, _closing
// alone makes the handler see the end frame.
void SBattleGateView::close() {
    // Closed within the short wait after the hold: the battle is going, no ready module may follow.
    if (_enterTimer) {
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_enterTimer);
        _enterTimer = 0;
    }
    if (_contentReel && _contentReel->currentFrame() - 1 >= HOLD_FRAME) {
        _contentReel->gotoAndPlay(HOLD_FRAME + 1);
    }
    removeKuafu();
    _closing = true;
}

void SBattleGateView::removeKuafu() {
    if (!_kuafuSprite) return;
    if (auto* parent = _kuafuSprite->parent()) parent->removeFromParentOf(*_kuafuSprite);
    _kuafuSprite.reset();
}

void SBattleGateView::finish() {
    if (_done) return;
    // Set before anything else, so a call that comes back here during the removal or the callbacks
    // does nothing.
    _done = true;
    // The parent may hold the last reference.
    auto self = shared_from_this();
    if (_contentReel) _contentReel->stop();
    if (_enterFrame) removeEventListener(DisplayEvents::ENTER_FRAME, _enterFrame);
    if (auto* parent = this->parent()) parent->removeFromParentOf(*this);
    dispose();
    // The owner is called when the gate is off the tree and disposed. KBattleNetCommandComplete
    // goes last, after the classic layer has been told to show.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed();
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleShowCpuLayer);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
}

// The order decides what is left out when something is missing: own panel, opponent's panel, tip,
// then loading text. With no opponent, for example, the tip and the loading text stay untouched
// too.
void SBattleGateView::refreshData() {
    try {
        const auto duel = CDataModuleDuel::current();
        if (!duel || !_contentReel) return;
        // Filled in order up to the first part that is missing.
        auto me = duel->myself();
        if (!me) return;
        fillPanel(need<platform::gpu::GpuSprite>(_contentReel.get(), "myPanel").get(), *me);
        auto oppo = duel->opponent();
        if (!oppo) return;
        fillPanel(need<platform::gpu::GpuSprite>(_contentReel.get(), "oppoPanel").get(), *oppo);
        // Picks a tip from 1 to count. A count of 5 and a draw of 0.5 give floor(2.5) + 1 = 3, so
        // "GATE_TIPS_3". The cap keeps n within count should the draw reach 1; a count of 0 or
        // less gives tip 1.
        const int count = LooseValue::whole(Json(CToolLanguage::o().getLanguageStringOrEmpty("GATE_TIPS_NUM")));
        int n = 1;
        if (count > 0) {
            n = static_cast<int>(std::floor(BattleRandom::next() * count)) + 1;
            if (n > count) n = count;
        }
        auto tipSprite = need<platform::gpu::GpuSprite>(_contentReel.get(), "tipSprite");
        auto tip = need<platform::gpu::GpuTextField>(tipSprite.get(), "gateTipText");
        std::string tipKey = "GATE_TIPS_";
        tipKey.append(std::to_string(n));
        tip->setText(CToolLanguage::o().getLanguageString(tipKey));
        auto loadingSprite = need<platform::gpu::GpuSprite>(_contentReel.get(), "loading");
        auto loading = need<platform::gpu::GpuTextField>(loadingSprite.get(), "loading");
        CFontUtils::setGpuEmbeddedFonts(*loading);
    } catch (const Missing&) {
    } catch (const std::exception&) {
    }
}

// Shared with the closing gate. Throws Missing at the first part that is absent and keeps what was
// set before it, so callers must catch.
void SBattleGateView::fillPanel(platform::gpu::GpuSprite* panel, const Player& player) {
    if (!panel) throw Missing{};
    need<platform::gpu::GpuTextField>(panel, "nameText")->setText(player.nickname());
    const Json title = player.get("titleid");
    // A player without a title gets the text of "TITLE_0".
    std::string titleKey = "TITLE_";
    titleKey.append(title.is_null() ? std::string("0") : LooseValue::text(title));
    need<platform::gpu::GpuTextField>(panel, "titleText")->setText(CToolLanguage::o().getLanguageString(titleKey));
    auto head = need<platform::gpu::GpuSprite>(panel, "headpic_position");
    // Emptied first, so filling a panel again does not stack one picture on another.
    head->removeChildren();
    auto loader = std::make_shared<QELImageLoader>();
    loader->setUseMipMap(true);
    head->addChild(loader);
    loader->setImageSource(player.headpic());

    auto vip = need<platform::gpu::BundleClip>(panel, "vipMC");
    const int vipLevel = LooseValue::whole(player.get("viplevel"));
    if (vipLevel > 0) {
        vip->setVisible(true);
        // Level 2 stops the clip at its frame 2. Above 3 the clip is shown at whatever frame it
        // already stands on.
        if (vipLevel >= 1 && vipLevel <= 3) vip->gotoAndStop(vipLevel);  // art frame level - 1
        else vip->stop();
    } else {
        vip->setVisible(false);
    }

    auto scoreTip = need<platform::display::DisplayObject>(panel, "scoreTip");
    auto scoreText = need<platform::gpu::GpuTextField>(panel, "scoreText");
    auto levelTip = need<platform::display::DisplayObject>(panel, "levelTip");
    const Json* params = BattleParams::params();
    const bool ladder =
        params && LooseValue::whole(params->value("battleType", Json(0))) == CBattleConsts::Battle_Type::Ladder;
    // scoreText serves both cases: the score in a ladder battle, the player's level otherwise,
    // with scoreTip or levelTip shown to match. A ladder player without a score keeps the text
    // already in the field.
    if (ladder) {
        scoreTip->setVisible(true);
        scoreText->setVisible(true);
        if (player.has("score")) scoreText->setText(LooseValue::text(player.get("score")));
        levelTip->setVisible(false);
    } else {
        scoreTip->setVisible(false);
        scoreText->setText(std::to_string(player.level()));
        levelTip->setVisible(true);
    }

    // Exactly 1 shows the female parts; any other value shows the male ones.
    const bool female = LooseValue::whole(player.get("gender")) == 1;
    need<platform::display::DisplayObject>(panel, "img_female")->setVisible(female);
    need<platform::display::DisplayObject>(panel, "bar_female")->setVisible(female);
    need<platform::display::DisplayObject>(panel, "img_male")->setVisible(!female);
    need<platform::display::DisplayObject>(panel, "bar_male")->setVisible(!female);

    auto badge = need<platform::gpu::BundleClip>(panel, "ladderBadge");
    const Json b = player.get("ladderBadge");
    const int badgeId = LooseValue::whole(b);
    // A null badge, or an id of 0 or below, hides the clip and leaves its frame alone, so
    // getBadgeFrame is asked for positive ids only.
    if (!b.is_null() && badgeId > 0) {
        badge->setVisible(true);
        badge->gotoAndStop(LadderBadgeSprite::getBadgeFrame(badgeId));  // art frame getBadgeFrame - 1
    } else {
        badge->setVisible(false);
    }
}

}  // namespace zentrove
