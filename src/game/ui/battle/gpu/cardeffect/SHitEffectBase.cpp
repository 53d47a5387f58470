/*
 * Runs one strike as a chain of timed steps. showEffect lifts the attacker's twin, glows its
 * background in and calls the element's _showEffect. That has to reach complete, directly or
 * through bombCard, and complete undoes the glow and the lift before _finish calls back. The links
 * go through _step, which tests the views first and turns a lost one into _abandon. Both endings
 * meet in _finish, where tweens, timers and art are cleared and the bundle gets its rate back.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/CToolReel.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectAn.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectFeng.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectGuang.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectHuo.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectLei.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectShui.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectTu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::TweenLib;
using platform::display::DisplayObject;

namespace {
// The card must already be owned by a shared_ptr; a null card gives an empty pointer, which
// showEffect later treats as a missing view.
std::weak_ptr<BattleCardView> weakOf(BattleCardView* view) {
    if (!view) return {};
    return std::static_pointer_cast<BattleCardView>(view->shared_from_this());
}

void detach(DisplayObject& o) {
    if (auto* clip = dynamic_cast<platform::display::TimelineClip*>(&o)) clip->stop();
    if (auto* parent = o.parent()) parent->removeChild(&o);
}
}  // namespace

SHitEffectBase::SHitEffectBase(BattleView* battleView, BattleCardView* fromCardView, BattleCardView* targetCardView,
                               std::function<void()> onComplete)
    : _battleView(battleView),
      _battleGpuView(battleView ? battleView->battleGpuView : nullptr),
      _fromCardView(weakOf(fromCardView)),
      _targetCardView(weakOf(targetCardView)),
      _onComplete(std::move(onComplete)) {
    auto bundle = GpuBundleManager::o().getBundle(_bundleName);
    _gpuBundle = bundle;
    // The rate is taken here and not in showEffect, so an effect that is made but never started
    // gives it back in its destructor.
    if (bundle) {
        _oldFps = bundle->fps();
        bundle->setFps(ART_FPS);
        _fpsHeld = true;
    }
}

SHitEffectBase::~SHitEffectBase() {
    // Dropped unfinished (its clock was cleared): what it put up goes, the bundle's rate comes back.
    for (auto& weak : _art)
        if (auto art = weak.lock()) detach(*art);
    _restoreFps();
}

std::shared_ptr<SHitEffectBase> SHitEffectBase::make(int elementalId, BattleView* battleView,
                                                     BattleCardView* fromCardView, BattleCardView* targetCardView,
                                                     std::function<void()> onComplete) {
    // One case runs per call, so the completion can be moved out of the capture.
    auto args = [&]<class T>() {
        return std::make_shared<T>(battleView, fromCardView, targetCardView, std::move(onComplete));
    };
    switch (elementalId) {
        case 2: return args.operator()<SHitEffectHuo>();
        case 3: return args.operator()<SHitEffectLei>();
        case 4: return args.operator()<SHitEffectFeng>();
        case 5: return args.operator()<SHitEffectTu>();
        case 6: return args.operator()<SHitEffectGuang>();
        case 7: return args.operator()<SHitEffectAn>();
        default: return args.operator()<SHitEffectShui>();
    }
}

int SHitEffectBase::elementOf(const Json& elementalid) { return LooseValue::whole(elementalid, 1); }

void SHitEffectBase::_warn(const std::string& what) const {
    CToolLog::o().warn(std::string("[SHitEffect] ").append(elementName()).append(": ").append(what));
}

// ---- binding to the battle's views

bool SHitEffectBase::_viewsAlive() const {
    // Existing is not enough: the screen must be on the stage and still use the GPU layer seen at
    // construction, and both twins must have a parent. A screen that swapped its layer counts as
    // gone.
    auto* view = _battleView.get();
    if (!view || !view->stage()) return false;
    if (!_battleGpuView || view->battleGpuView != _battleGpuView.get()) return false;
    auto f = from(), t = target();
    if (!f || !t) return false;
    auto ft = f->sBattleCardView(), tt = t->sBattleCardView();
    return ft && tt && ft->parent() && tt->parent();
}

// The captured self keeps the effect alive while a tween or timer waits. The views are tested
// right before fn runs, which is why steps use from() and target() without null checks; a callback
// that bypasses _step has to test them itself.
std::function<void()> SHitEffectBase::_step(std::function<void()> fn) {
    auto self = shared_from_this();
    return _guard.wrap([self, fn = std::move(fn)] {
        if (self->_finished) return;
        if (!self->_viewsAlive()) {
            self->_abandon("the battle's views went away mid-effect");
            return;
        }
        if (fn) fn();
    });
}

std::shared_ptr<platform::Tween> SHitEffectBase::_tween(const std::shared_ptr<platform::PropertyObject>& target,
                                                        double seconds, platform::TweenVars vars,
                                                        std::function<void()> then) {
    if (!vars.ease) vars.ease = platform::Ease::linear;
    // This overwrites an onComplete set in vars, so follow-up work has to be passed as then.
    vars.onComplete = _step(std::move(then));
    auto tween = TweenLib::to(target, seconds, vars);
    // The list holds the tween weakly, so it does not keep a finished one alive; _stopAll skips
    // those.
    _tweens.push_back(tween);
    return tween;
}

void SHitEffectBase::_after(double seconds, std::function<void()> fn) {
    _calls.push_back(TweenLib::delayedCall(seconds, _step(std::move(fn))));
}

void SHitEffectBase::_stopAll() {
    _guard.reset();
    if (auto w = _watch.lock()) w->kill();
    for (auto& weak : _tweens)
        if (auto t = weak.lock()) t->kill();
    for (auto& weak : _calls)
        if (auto c = weak.lock()) c->kill();
    _tweens.clear();
    _calls.clear();
    // Art that has already left its parent passes through detach unchanged.
    for (auto& weak : _art)
        if (auto art = weak.lock()) detach(*art);
    _art.clear();
}

void SHitEffectBase::_restoreFps() {
    // The flag is cleared before the rate is set, so _finish followed by the destructor restores
    // it once and cannot undo a later change.
    if (!_fpsHeld) return;
    _fpsHeld = false;
    if (auto bundle = _gpuBundle.lock()) bundle->setFps(_oldFps);
}

void SHitEffectBase::_abandon(const std::string& why) {
    if (_finished) return;
    _warn(why + "; finished at once");
    // Everything is stopped before the cards are reset, or a running tween could write over the
    // resting values.
    _stopAll();
    // What is still there stands as it did before the effect.
    if (auto f = from()) {
        // The lift moves the twin and not the card view, so the view's own place and scale are
        // still those from before the effect.
        f->setScaleX(f->scaleX());
        f->setScaleY(f->scaleY());
        f->setX(f->x());
        f->setY(f->y());
        if (auto bg = f->cardSelectedBg()) bg->setVisible(false);
    }
    if (auto t = target()) {
        // The dark hit turns the target's twin by up to 180 degrees, so its rotation is set back
        // on the twin itself.
        if (auto twin = t->sBattleCardView()) twin->setRotation(0);
        t->setAlpha(t->alpha());
        t->setScaleX(t->scaleX());
        t->setScaleY(t->scaleY());
    }
    _finish();
}

void SHitEffectBase::_finish() {
    if (_finished) return;
    // Set before anything is torn down, so a call back into _finish, complete or a waiting step
    // returns at once.
    _finished = true;
    // Killing the tweens and timers can drop the last callbacks that hold this effect; keep lets
    // the rest of the method run on a live object.
    auto keep = weak_from_this().lock();
    _stopAll();
    if (auto v = from()) v->showAllContEffect();
    if (auto v = target()) v->showAllContEffect();
    _restoreFps();
    // The completion is moved out and called last. By then the bundle has its old rate back, so an
    // effect made inside the callback saves the right one.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

// ---- the frame of every element

void SHitEffectBase::showEffect() {
    if (_started) return;
    _started = true;
    // With a view missing, the completion runs before showEffect returns.
    if (!_viewsAlive()) {
        _abandon("the battle screen, its GPU layer or a card view is missing");
        return;
    }
    if (!_gpuBundle.lock())
        _warn(std::string("bundle ").append(_bundleName).append(" is not loaded; its art is left out"));
    auto f = from();
    f->hideAllContEffect();
    target()->hideAllContEffect();
    // Ends the effect as soon as the screen or a card goes, whatever step it waits in.
    auto self = shared_from_this();
    // The zero count keeps this check repeating until _stopAll kills it. A single check would miss
    // a view that goes away during a long tween.
    auto watch = TweenLib::delayedCall(0, _guard.wrap([self] {
        if (!self->_finished && !self->_viewsAlive()) self->_abandon("the battle's views went away mid-effect");
    }));
    watch->setRepeatCount(0);
    _watch = watch;

    auto twin = f->sBattleCardView();
    // My card rises and the opponent's sinks: a twin at y 400 goes to 370 or 430.
    const double lift = f->isMyCard() ? -LIFT : LIFT;
    _tween(twin, LIFT_SECONDS, {.props = {{"y", twin->y() + lift}, {"scaleX", LIFT_SCALE}, {"scaleY", LIFT_SCALE}}},
           [this] {
               auto bg = from()->cardSelectedBg();
               if (!bg) {
                   // Without a background the same 7/60 s pass, so the art still starts 0.25 +
                   // 7/60 = 11/30 s after showEffect.
                   _after(GLOW_SECONDS, [this] { _showEffect(); });
                   return;
               }
               bg->setAlpha(0);
               bg->setVisible(true);
               _tween(bg, GLOW_SECONDS, {.props = {{"alpha", 1}}}, [this] { _showEffect(); });
           });
    // Called at the start, not after the lead-in, so sound times count from showEffect. The dark
    // sound falls at 24/30 - 11/30 = 13/30 s, 2/30 s after its art starts.
    _playSound();
}

void SHitEffectBase::_playSound() {}

void SHitEffectBase::_scheduleSound() {
    std::string name = soundName();
    _after(soundTime(), [name] { CSoundManager::getInstance().playSoundByName(name); });
}

// Does nothing here, so an element must override it and end in bombCard or complete; otherwise the
// tail and the completion are not reached.
void SHitEffectBase::_showEffect() {}

void SHitEffectBase::bombCard() {
    std::make_shared<SBombCard>()->bomb(target().get(), _step([this] { complete(); }));
}

void SHitEffectBase::complete() {
    // _finished is set only after the tail, so _completing is what stops a second call from
    // settling the card twice.
    if (_completing || _finished) return;
    _completing = true;
    // complete is public and can be called outside a step, so it tests the views itself.
    if (!_viewsAlive()) {
        _abandon("the battle's views went away mid-effect");
        return;
    }
    // A plain this is enough in settle, because the _step around it holds the effect.
    auto settle = [this] {
        auto f = from();
        auto twin = f->sBattleCardView();
        // The way back is relative to where the twin is now: 370 + 30 = 400 for my card. An
        // element that moves the attacker's twin must return it before complete.
        const double back = f->isMyCard() ? LIFT : -LIFT;
        _tween(twin, LIFT_SECONDS, {.props = {{"y", twin->y() + back}, {"scaleX", 1}, {"scaleY", 1}}},
               [this] { _finish(); });
    };
    auto bg = from()->cardSelectedBg();
    if (!bg) {
        _after(GLOW_SECONDS, settle);
        return;
    }
    _tween(bg, GLOW_SECONDS, {.props = {{"alpha", 0}}}, [this, settle] {
        if (auto b = from()->cardSelectedBg()) b->setVisible(false);
        settle();
    });
}

// ---- art

std::shared_ptr<platform::display::MovieClip> SHitEffectBase::_showCpuEffect(BattleCardView* cardView,
                                                                             const std::string& className,
                                                                             std::function<void()> callback, double x,
                                                                             double y, bool isFromCard) {
    auto clip = cardView ? BattleViewArt::classicClip(className, CLASSIC_BUNDLE) : nullptr;
    if (!clip) {
        _warn(std::string("no clip ").append(className).append("; its step ends at once"));
        // The callback runs before this method returns, so the caller may get null after its next
        // step has already begun.
        if (callback) callback();
        return nullptr;
    }
    const auto& container = cardView->cardContainer();
    double shift = 0;
    // The shift adds to y: the first light clip, at -150.1, lands at -180.1 on my card and -110.1
    // on the opponent's, plus the container's y.
    if (isFromCard) shift = cardView->isMyCard() ? FromDeltaY_Mine : FromDeltaY_Oppo;
    clip->setX((container ? container->x() : 0) + x);
    clip->setY((container ? container->y() : 0) + y + shift);
    clip->setName(className);
    clip->gotoAndStop(1);
    cardView->addChild(clip);
    _art.push_back(clip);
    // Held weakly, so the waiting callback does not keep a removed clip alive.
    std::weak_ptr<platform::display::MovieClip> weak = clip;
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), _speed, _step([weak, callback] {
                                                if (auto c = weak.lock()) detach(*c);
                                                if (callback) callback();
                                            }));
    return clip;
}

SHitEffectBase::Point SHitEffectBase::launchPoint() const {
    auto f = from();
    auto twin = f ? f->sBattleCardView() : nullptr;
    if (!twin) return {};
    const auto& c = f->cardContainer();
    return {twin->x() + (c ? c->x() : 0), twin->y() + (c ? c->y() : 0)};
}

SHitEffectBase::Point SHitEffectBase::targetPoint() const {
    auto t = target();
    auto twin = t ? t->sBattleCardView() : nullptr;
    if (!twin) return {};
    return {twin->x(), twin->y()};
}

std::shared_ptr<DisplayObject> SHitEffectBase::_addGpuClip(const std::string& symbol, Point at, double scale) {
    auto bundle = _gpuBundle.lock();
    auto clip = bundle ? bundle->createMovieClip(symbol) : nullptr;
    auto* layer = _battleGpuView.get();
    if (!clip || !layer) {
        _warn(std::string("no GPU clip ").append(symbol).append(" of ").append(_bundleName).append("; left out"));
        return nullptr;
    }
    clip->setX(at.x);
    clip->setY(at.y);
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    layer->addChild(clip);
    // Listed so that _stopAll or the destructor takes it down if the effect ends before its own
    // step removes it.
    _art.push_back(clip);
    return clip;
}

std::shared_ptr<DisplayObject> SHitEffectBase::_addGpuImage(const std::string& symbol, Point at) {
    auto bundle = _gpuBundle.lock();
    auto image = bundle && bundle->hasImage(symbol) ? bundle->createImage(symbol) : nullptr;
    auto* layer = _battleGpuView.get();
    if (!image || !layer) {
        _warn(std::string("no GPU image ").append(symbol).append(" of ").append(_bundleName).append("; left out"));
        return nullptr;
    }
    image->setName(symbol);
    // The pivot goes to the middle, so the point given is where the image's centre lands and not
    // its corner.
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setX(at.x);
    image->setY(at.y);
    layer->addChild(image);
    _art.push_back(image);
    return image;
}

void SHitEffectBase::_removeArt(const std::shared_ptr<DisplayObject>& art) {
    if (!art) return;
    detach(*art);
    // Entries whose art is already gone are dropped in the same pass.
    std::erase_if(_art, [&](const auto& weak) {
        auto a = weak.lock();
        return !a || a == art;
    });
}

}  // namespace zentrove
