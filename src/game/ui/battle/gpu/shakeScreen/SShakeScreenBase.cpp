/*
 * Drives one shake from the GPU layer's frame event. showEffect registers with the layer, hides
 * the classic layer and calls the start hook; onFrame lowers the amplitude and calls the shaking
 * hook; finish calls the end hook and undoes the registration. The running flag lets the ending
 * happen once, whether the amplitude ran out, the screen went or the layer called stop.
 */
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenBase.h"

#include <cmath>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

SShakeScreenBase::SShakeScreenBase(BattleView* battleView, std::function<void()> onComplete)
    : _battleGpuView(battleView ? battleView->battleGpuView : nullptr),
      _battleView(battleView),
      _onComplete(std::move(onComplete)) {}

SShakeScreenBase::~SShakeScreenBase() = default;

double SShakeScreenBase::jolt(double amplitude) { return std::trunc(BattleRandom::next() * amplitude - amplitude / 2); }

void SShakeScreenBase::showEffect() {
    auto* view = _battleView.get();
    auto* layer = _battleGpuView.get();
    std::weak_ptr<SShakeScreenBase> weak = weak_from_this();
    if (!view || view->disposed() || !layer || !layer->keepEffect(shared_from_this(), [weak] {
            if (auto self = weak.lock()) self->stop();
        })) {
        CToolLog::o().warn("[SShakeScreen] no battle screen with a GPU layer: the shake is skipped");
        // A skipped shake still reports completion, so a caller waiting for it can go on.
        auto done = std::move(_onComplete);
        _onComplete = nullptr;
        if (done) done();
        return;
    }
    if (!_frameHandler) {
        _frameHandler = platform::listener([weak] {
            if (auto self = weak.lock()) self->onFrame();
        });
    }
    // Removed first, so a repeated call does not leave the handler registered twice.
    layer->removeEventListener(DisplayEvents::ENTER_FRAME, _frameHandler);
    layer->addEventListener(DisplayEvents::ENTER_FRAME, _frameHandler);
    _running = true;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleHideCpuLayer);
    _initShake();
}

void SShakeScreenBase::onFrame() {
    if (!_running) return;
    auto* view = _battleView.get();
    if (!view || view->disposed()) {
        stop();
        return;
    }
    // With the defaults, 45 falls by 3 before each jolt: 15 frames shake, at 42 down to 0, and the
    // 16th ends it.
    if (_cameraShake > 0) {
        _cameraShake -= _shakeSpeed;
        _onShake();
    } else {
        finish(true);
    }
}

void SShakeScreenBase::stop() { finish(false); }

void SShakeScreenBase::finish(bool callBack) {
    if (!_running) return;
    _running = false;
    // The layer's hold may be the last one.
    auto keep = weak_from_this().lock();
    _endShake();
    auto* layer = _battleGpuView.get();
    if (layer) layer->removeEventListener(DisplayEvents::ENTER_FRAME, _frameHandler);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleShowCpuLayer);
    // Taken out here but called last, when the layer has already let go of this shake.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (layer) layer->dropEffect(this);
    if (callBack && done) done();
}

}  // namespace zentrove
