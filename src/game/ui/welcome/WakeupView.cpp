/*
 * Plays the opening scene: GPU particles behind a timeline dialog that lives on the classic layer
 * above. The dialog runs in parts, and the end of each one opens the scene to a press and starts a
 * waiting timer. A lifted finger on the stage, one on the dialog or the timer all lead to
 * advance(), which plays the next part or, after the last, hands over to the next module. Missing
 * particles are tolerated, but without a usable dialog the scene hands over at once. Because the
 * dialog isn't a child of this view, removeDialog() has to take it down separately.
 */
#include "game/ui/welcome/WakeupView.h"

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/CToolReel.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "game/module/welcome/CModuleWakeup.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/display/gpu/bundle/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace zentrove {

using platform::gpu::GpuRenderer;
using platform::gpu::TouchEvent;
using platform::gpu::TouchPhase;

WakeupView::WakeupView() : QELLayer("WakeupView") {}

WakeupView::~WakeupView() {
    // Never disposed: at least the dialog leaves the classic tree.
    _touches.reset();
    removeDialog();
}

void WakeupView::initialize() {
    QELLayer::initialize();
    buildParticles();
    if (auto* gpu = GpuRenderer::current())
        _touches = platform::Subscription(gpu->stage(), TouchEvent::TOUCH,
                                          platform::listener([this](platform::Event& e) { onTouch(e); }));
    // The step and the press flag are set before the dialog is requested, because the class can
    // arrive within that very call.
    _step = 0;
    _clickable = false;
    CSoundManager::getInstance().playSoundByName(SOUND, CSoundManager::LOOP_FOREVER);
    fetchDialog();
}

void WakeupView::buildParticles() {
    auto store = AssetGroupManager::o().defaultGpuAsset();
    auto xml = store ? store->getXml(PARTICLE) : nullptr;
    auto texture = store ? store->getTexture(PARTICLE) : nullptr;
    if (!xml || !texture) {
        CToolLog::o().error(std::string("WakeupView: the asset group lacks the particles \"") + PARTICLE +
                            "\"; the opening goes on without them");
        return;
    }
    std::string why;
    auto settings = platform::gpu::ParticleSettings::fromXml(*xml, &why);
    if (!settings) {
        CToolLog::o().error(std::string("WakeupView: ") + PARTICLE + ": " + why);
        return;
    }
    // The emitter sits where the code puts it, whatever the configuration says.
    settings->sourceX = EMITTER_X;
    settings->sourceY = EMITTER_Y;
    _particles = std::make_shared<platform::gpu::ParticleSystem>(*settings, texture);
    _particles->setName("ghostfire");
    _particles->setScaleX(PARTICLE_SCALE);
    _particles->setScaleY(PARTICLE_SCALE);
    _particles->setAlpha(PARTICLE_START_ALPHA);
    addChild(_particles);
    _particles->start();
    // Fades the particles from their starting alpha to full opacity. dispose() takes the tween out
    // of the juggler again.
    if (auto* gpu = GpuRenderer::current())
        _fade = gpu->juggler().tween(_particles, FADE_SECONDS, {.props = {{"alpha", 1.0}}});
}

void WakeupView::fetchDialog() {
    // A file already loaded without the class would never call back.
    const bool fileLoaded = CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BUNDLE));
    // Shared with the callback, which may run long after this function has returned. If the file
    // was loaded beforehand and the callback hasn't run by the check below, no answer will come,
    // and the missing dialog is handled right away.
    auto answered = std::make_shared<bool>(false);
    auto made = _timers.wrap([this, answered](const CClass::ClassRef& cls) {
        *answered = true;
        showDialog(cls ? cls->create() : nullptr);
    });
    CClass::getClassAsync(DIALOG_CLASS, BUNDLE, nullptr, [made](const CClass::ClassRef& cls) mutable { made(cls); });
    if (fileLoaded && !*answered) showDialog(nullptr);
}

void WakeupView::showDialog(const std::shared_ptr<platform::display::DisplayObject>& clip) {
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    if (!reel || reel->totalFrames() < PART_THREE_END) {
        CToolLog::o().error(std::string("WakeupView: no timeline clip ") + DIALOG_CLASS + " of at least " +
                            std::to_string(PART_THREE_END) + " frames in " + BUNDLE +
                            "; the first tutorial starts at once");
        // Not from inside the scene's arrival: the hand-over takes the scene down.
        _timers.after(0, [this] { handOver(); });
        return;
    }
    // _dialog owns the clip and _reel is a plain pointer to the same object, so the two are set
    // and cleared together.
    _dialog = clip;
    _reel = reel;
    // The above layer keeps presses on its children from the GPU stage: a finger lifting on the dialog
    // itself advances as one lifting anywhere else does.
    _dialogLifts = platform::Subscription(*clip, platform::display::MouseEvent::MOUSE_UP,
                                          platform::listener([this] { advance(); }));
    QCpuRootNode::o().aboveLayer().addChild(clip);
    reel->gotoAndPlay(1);
    // Ending the first part sets step 0, which means "part one is done, waiting".
    ui::CToolReel::o().playToFrame(reel, PART_ONE_END, true, _timers.wrap([this] { partEnded(0); }));
}

void WakeupView::onTouch(platform::Event& e) {
    auto* touch = dynamic_cast<TouchEvent*>(&e);
    // Counting only the end of a touch makes one press advance one step.
    if (!touch || touch->touch().phase != TouchPhase::ENDED) return;
    advance();
}

// Does nothing while a part is still playing. From step 0 it plays to the second stop, from step 1
// to the third, from step 2 to the end of the clip (stop 0), and at step 3 it hands over. The
// waiting timer is cancelled first, so it can't advance a second time after a press.
void WakeupView::advance() {
    if (!_clickable || _disposed) return;
    _autoAdvance = false;
    clearTimer();
    switch (_step) {
        case 0: playPart(PART_TWO_END, 1); break;
        case 1: playPart(PART_THREE_END, 2); break;
        case 2: playPart(0, 3); break;
        default: handOver(); break;
    }
}

// Presses are shut off until partEnded() runs, so a part can't be skipped midway. nextStep is
// stored only then.
void WakeupView::playPart(int stopFrame, unsigned nextStep) {
    _clickable = false;
    if (!_reel) return;
    auto done = _timers.wrap([this, nextStep] { partEnded(nextStep); });
    if (stopFrame == 0 && _reel->currentFrame() >= _reel->totalFrames()) {
        // A clip that ends at the third stop has no fourth part to play.
        done();
        return;
    }
    _reel->play();
    if (stopFrame == 0) ui::CToolReel::o().playToEnd(_reel, done);
    else ui::CToolReel::o().playToFrame(_reel, stopFrame, true, done);
}

void WakeupView::partEnded(unsigned nextStep) {
    _step = nextStep;
    _clickable = true;
    armTimer();
}

// Clears the earlier timer first, so at most one is waiting.
void WakeupView::armTimer() {
    clearTimer();
    _timer = _timers.after(WAIT_MS, [this] {
        // This timer has fired, so its id is dropped before advance() tries to cancel it.
        _timer = 0;
        _autoAdvance = true;
        advance();
    });
}

void WakeupView::clearTimer() {
    if (_timer) _timers.cancel(_timer);
    _timer = 0;
}

// The members are emptied before the clip is disposed, so a call that comes back in meanwhile
// finds no dialog. Repeated calls are fine too, and they do happen: handOver(), dispose() and the
// destructor all end here.
void WakeupView::removeDialog() {
    _dialogLifts.reset();
    auto clip = std::move(_dialog);
    _dialog.reset();
    _reel = nullptr;
    if (!clip) return;
    if (auto* parent = clip->parent()) parent->removeChild(clip);
    // Its frame watches go with it.
    clip->dispose();
}

void WakeupView::handOver() {
    if (_disposed) return;
    // Exiting the module disposes this view; it stays alive until the call returns.
    auto keep = shared_from_this();
    _clickable = false;
    removeDialog();
    CEngine::exitModule(CModuleWakeup::NAME);
    CEngine::enterModule(NEXT_MODULE);
}

// Runs once, also when handOver() brings it about by leaving the module. Touches and timers stop
// first, so nothing can advance the scene during the teardown.
void WakeupView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _touches.reset();
    _timers.cancelAll();
    _timer = 0;
    _clickable = false;
    if (_particles) {
        if (auto* gpu = GpuRenderer::current()) {
            // The juggler may hold both the fade on the particles and the particle system itself;
            // both are taken out before the system is disposed, so it isn't advanced afterwards.
            gpu->juggler().removeTweens(_particles.get());
            gpu->juggler().remove(_particles.get());
        }
        _particles->stop(true);
        if (auto* parent = _particles->parent()) parent->removeChild(_particles);
        _particles->dispose();
    }
    _fade.reset();
    removeDialog();
    QELLayer::dispose();
}

}  // namespace zentrove
