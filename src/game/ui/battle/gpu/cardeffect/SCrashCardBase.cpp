/*
 * Runs one card's crash on the GPU layer, using a flat picture of the card that can be turned in
 * space. showEffect registers the effect with the layer, draws the twin, hides the card, starts a
 * frame watch and hands over to the _showEffect hook; runTweens supplies the motion and calls
 * _impact at the strike point. There are two ways out: complete calls the caller's callback, while
 * stop drops it. Both go through release and show the card again, and _completed lets just one of
 * them take effect.
 */
#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/BattleGpuClock.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenNormal.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace zentrove {

using platform::display::DisplayEvents;

namespace {
void warn(const std::string& what) { CToolLog::o().warn(std::string("[SCrashCard] ").append(what)); }
}  // namespace

SCrashCardBase::SCrashCardBase(BattleView* battleView, BattleCardView* cpuCardView, std::function<void()> onComplete,
                               bool bigShake)
    : _battleGpuView(battleView ? battleView->battleGpuView : nullptr),
      _battleView(battleView),
      _cpuCardView(cpuCardView),
      _onComplete(std::move(onComplete)),
      _bigShake(bigShake) {}

SCrashCardBase::~SCrashCardBase() = default;

void SCrashCardBase::showEffect() {
    // One instance gives one crash: a call during the run or after the end is ignored.
    if (_running || _completed) return;
    auto* card = _cpuCardView.get();
    auto* view = _battleView.get();
    auto* layer = _battleGpuView.get();
    auto twin = card ? card->sBattleCardView() : nullptr;
    if (!card || !twin || !view || view->disposed() || !layer) {
        warn("no card, twin or GPU layer: the crash ends at once");
        // The callback still runs on a failed start, so the caller is not left waiting.
        complete();
        return;
    }
    std::weak_ptr<SCrashCardBase> weak = weak_from_this();
    // The layer receives the effect itself and a callback that stops it; a false result means that
    // it did not take it.
    if (!layer->keepEffect(shared_from_this(), [weak] {
            if (auto self = weak.lock()) self->stop();
        })) {
        warn("the GPU layer is disposed: the crash ends at once");
        complete();
        return;
    }
    _targetCardView = twin;
    // Drawn once: the image turns one quad of it instead of the live card.
    auto drawn = CToolGpuImage::drawGpuToTexture(*twin);
    _image3d = std::make_shared<QEL3DImage>(drawn.texture, true, CENTER_X, CENTER_Y);
    _image3d->setName("crashCardImage");
    _image3d->setX(twin->x());
    _image3d->setY(twin->y());
    _image3d->setPivotX(twin->pivotX());
    _image3d->setPivotY(twin->pivotY());
    layer->addChild(_image3d);
    _running = true;
    // Hidden after the drawing, so the picture shows the card as it stood.
    card->setVisible(false);
    watch();
    _showEffect();
}

// Hook for the motion of a particular crash. When it is called, the image is on the layer and
// _running is set; the base adds no movement.
void SCrashCardBase::_showEffect() {}

// True when the strike point lies to the right of the card; an equal x counts as not right. The
// image's x serves if the twin has gone, and 0 if neither exists.
bool SCrashCardBase::strikesRight() const {
    auto twin = _targetCardView.lock();
    const double x = twin ? twin->x() : (_image3d ? _image3d->x() : 0);
    return STRIKE_X > x;
}

// Queues the whole motion at once, placed in time by delays: wobble and swell start together, the
// tilt follows after SWELL_SECONDS and the strike after SWELL_SECONDS + TILT_SECONDS. The strike
// must stay the one that calls complete, as it ends the effect.
void SCrashCardBase::runTweens(const Side& side) {
    if (!_image3d) return;
    // The tweens are held in _tweens, so strong captures in their callbacks would keep this object
    // alive in a ring.
    std::weak_ptr<SCrashCardBase> weak = weak_from_this();
    auto lin = platform::Ease::linear;
    // Two runs with reverse turn the image out and back, which takes 2 * WOBBLE_SECONDS.
    _tweens.push_back(BattleGpuClock::tween(
        _image3d, WOBBLE_SECONDS,
        {.props = {{"rotationY", WOBBLE_DEGREES}}, .ease = lin, .repeatCount = 2, .reverse = true}));
    _tweens.push_back(BattleGpuClock::tween(
        _image3d, SWELL_SECONDS, {.props = {{"scaleX", SWELL_SCALE}, {"scaleY", SWELL_SCALE}}, .ease = lin}));
    platform::TweenVars tilt{
        .props = {{"rotationX", side.tiltX}, {"rotationZ", side.tiltZ}}, .ease = lin, .delay = SWELL_SECONDS};
    // dipY is relative to the image's present y: at y 300, a dip of -20 leads to 280. With 0, the
    // tilt leaves y alone.
    if (side.dipY != 0) tilt.props.emplace_back("y", _image3d->y() + side.dipY);
    _tweens.push_back(BattleGpuClock::tween(_image3d, TILT_SECONDS, tilt));
    // Out to the strike point and, after the impact, back along the same curve run backwards.
    _tweens.push_back(BattleGpuClock::tween(
        _image3d, STRIKE_SECONDS,
        {.props = {{"x", STRIKE_X}, {"y", side.strikeY}, {"scaleX", STRIKE_SCALE}, {"scaleY", STRIKE_SCALE}},
         .ease = platform::Ease::cubicIn,
         .delay = SWELL_SECONDS + TILT_SECONDS,
         .onRepeat =
             [weak] {
                 // Between the two runs the image is at the strike point, which is the moment of
                 // impact.
                 if (auto self = weak.lock(); self && self->_running) self->_impact();
             },
         .onComplete =
             [weak] {
                 if (auto self = weak.lock()) self->complete();
             },
         .repeatCount = 2,
         .reverse = true}));
}

// Starts the shake and sound of the hit; the motion itself carries on in the strike tween.
void SCrashCardBase::_impact() {
    auto* view = _battleView.get();
    auto& sound = CSoundManager::getInstance();
    if (_bigShake) {
        startBigShake();
        sound.playSoundByName("hitcard_over6");
        sound.playSoundByName("hitcard_qiangli");
    } else {
        std::make_shared<SShakeScreenNormal>(view)->showEffect();
        sound.playSoundByName("s_skill_28");
    }
}

void SCrashCardBase::watch() {
    if (!_image3d) return;
    std::weak_ptr<SCrashCardBase> weak = weak_from_this();
    _frameWatch = platform::listener([weak] {
        if (auto self = weak.lock()) self->onFrame();
    });
    // Bound to the image's own frames, so the watch ends when release removes the image.
    _image3d->addEventListener(DisplayEvents::ENTER_FRAME, _frameWatch);
}

// Tells two losses apart: without the battle view or GPU layer nobody is left to inform, so it
// stops silently; if just the card has gone, the battle goes on and the callback is run.
void SCrashCardBase::onFrame() {
    if (!_running) return;
    auto* view = _battleView.get();
    if (!view || view->disposed() || !_battleGpuView) {
        stop();
        return;
    }
    auto* card = _cpuCardView.get();
    auto twin = _targetCardView.lock();
    if (!card || !twin || !twin->parent()) {
        warn("the card left the screen during its crash: the crash ends at once");
        complete();
    }
}

// Shared clean-up of both endings. It also works when nothing was started, as each part is tested
// first.
void SCrashCardBase::release() {
    const bool wasRunning = _running;
    // Cleared before the tweens are killed, so a late repeat callback no longer triggers the
    // impact.
    _running = false;
    for (auto& tween : _tweens)
        if (tween) tween->kill();
    _tweens.clear();
    if (_image3d) {
        if (_frameWatch) _image3d->removeEventListener(DisplayEvents::ENTER_FRAME, _frameWatch);
        if (auto* parent = _image3d->parent()) parent->removeChild(_image3d.get());
        // The image owns the drawn texture: both go now.
        _image3d->dispose();
        _image3d.reset();
    }
    _frameWatch.reset();
    // A crash that failed to start was not kept by the layer and has nothing to drop.
    if (wasRunning)
        if (auto* layer = _battleGpuView.get()) layer->dropEffect(this);
}

void SCrashCardBase::stop() {
    // Without a running crash this does nothing, so the callback of an unstarted one stays in
    // place.
    if (!_running || _completed) return;
    _completed = true;
    // dropEffect in release may let go of the last strong reference while members are still
    // needed.
    auto keep = weak_from_this().lock();
    release();
    _onComplete = nullptr;
    if (auto* card = _cpuCardView.get()) card->setVisible(true);
}

void SCrashCardBase::complete() {
    if (_completed) return;
    _completed = true;
    auto keep = weak_from_this().lock();
    release();
    // It never moved: it shows again where it stood.
    if (auto* card = _cpuCardView.get()) card->setVisible(true);
    // Moved out and run last, when the card shows again and the layer has let go, so the callback
    // may start the next effect.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

}  // namespace zentrove
