/*
 * Builds the hub's scene and view from day or night art and keeps them matched to the clock. An
 * enter holds the loading overlay, loads the art for the hour, builds the view and only then
 * pushes the scene; a later run of the day/night rule swaps the view with a fade. The time and
 * asset names are static, so they outlive a single enter and can be read without the module.
 * Callbacks go through the module's timers, which an exit cancels.
 */
#include "game/module/mainScene/CModuleMainSceneGpu.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "game/data/auth/AuthManager.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/mainScene/MainSceneGpu.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
std::string& sTime() {
    static std::string v;
    return v;
}
std::string& sAsset() {
    static std::string v;
    return v;
}
}  // namespace

CModuleMainSceneGpu::CModuleMainSceneGpu() : CModuleBase(NAME) {}

CModuleMainSceneGpu::~CModuleMainSceneGpu() = default;

const std::string& CModuleMainSceneGpu::crtTime() { return sTime(); }
const std::string& CModuleMainSceneGpu::crtGpuAsset() { return sAsset(); }
// Null both when no hub is registered and when the hub has no view yet.
MainSceneGpu* CModuleMainSceneGpu::registeredView() {
    auto* hub = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMainSceneGpu>(NAME);
    return hub ? hub->gpuView() : nullptr;
}

const std::string& CModuleMainSceneGpu::commonAsset() {
    static const std::string v = "mainSceneGpuCommon";
    return v;
}
void CModuleMainSceneGpu::resetStatics() {
    sTime().clear();
    sAsset().clear();
}

void CModuleMainSceneGpu::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _overlay = LoadingHold::enter();
    // Subscribes once: a repeated enter without an exit keeps the listener it has.
    if (!_logout.active()) _logout = {CEventBus::sharedBus(), LOGOUT_EVENT, platform::listener([this] { onLogout(); })};
    // The director disposes a popped scene: every enter gets a scene of its own.
    _scene = std::make_shared<QCpuGpuScene>();
    std::vector<CToolAsync::Task> steps = {[this](CToolAsync::Callback cb) { showDayOrNight([cb] { cb({}); }); }};
    // Wrapped, so after an exit neither the push nor the follow-up module happens; the exit itself
    // then releases the overlay.
    CToolAsync::series(std::move(steps), _timers.wrap([this](const CToolAsync::Args&) {
        _overlay.exit();
        CEngine::exitModule("CModuleLogin");
        if (!_scene) return;
        QELDirector::o().pushScene(_scene);
        CEngine::enterModule("CModuleCardCountsCheck");
    }));
}

// The static time is changed before the bundle arrives, and the old values are captured for the
// callback. From day to night, switchView receives "mainSceneGpu_day" as the bundle to release
// after the fade. An unchanged time of day calls cb at once and loads nothing.
void CModuleMainSceneGpu::showDayOrNight(std::function<void()> cb) {
    const std::string previousTime = sTime();
    const std::string previousAsset = sAsset();
    _previousTime = previousTime;
    if (CToolDate::isCurrentTimeAtNight()) {
        sTime() = NIGHT;
        sAsset() = NIGHT_ASSET;
    } else {
        sTime() = DAY;
        sAsset() = DAY_ASSET;
    }
    if (sTime() == previousTime) {
        if (cb) cb();
        return;
    }
    // Marks the load as pending; the callback clears it, and an exit that finds it set gives the
    // bundle back.
    _loadingAsset = sAsset();
    GpuBundleManager::o().loadGpuBundle(sAsset(), _timers.wrap([this, previousTime, previousAsset, cb] {
        _loadingAsset.clear();
        if (!_scene) return;
        // An empty time means the first run since an exit or a reset; without a view there is
        // nothing to fade from either.
        if (previousTime.empty() || !_gpuView) buildFirst();
        else switchView(previousAsset);
        if (cb) cb();
    }));
}

void CModuleMainSceneGpu::buildFirst() {
    _gpuView = std::make_shared<MainSceneGpu>(_scene);
    _scene->gpuScene->normalLayer().addChild(_gpuView);
}

void CModuleMainSceneGpu::switchView(const std::string& previousAsset) {
    // A switch still fading ends now, so only two views ever share the layer.
    finishFade();
    auto oldView = _gpuView;
    const double rotation = oldView->getRotation();
    _gpuView = std::make_shared<MainSceneGpu>(_scene);
    // Index 0 puts the new view beneath the old one, so it shows through as the old background
    // fades.
    _scene->gpuScene->normalLayer().addChildAt(_gpuView, 0);
    _gpuView->setRotation(rotation);
    _fading = oldView;
    _fadingAsset = previousAsset;
    // With a delay of 1000 ms and a fade of 3 seconds, the old view goes about 4 seconds after the
    // switch.
    _fadeTimer = _timers.after(FADE_DELAY_MS, [this] {
        _fadeTimer = 0;
        auto target = _fading ? _fading->backgroundLayers() : nullptr;
        // With no background to fade, the old view is removed at once.
        if (!target) {
            finishFade();
            return;
        }
        _fadeTween = platform::TweenLib::to(target, FADE_SECONDS,
                                            {.props = {{"alpha", 0.0}},
                                             .ease = platform::Ease::linear,
                                             .onComplete = _timers.wrap([this] { finishFade(); })});
    });
}

// Reached from the fade's end, from a new switch and from an exit; with no fade running it does
// nothing. The timer and tween are stopped first so that neither touches the old view later, and
// the bundle is released only after the view that draws from it is disposed.
void CModuleMainSceneGpu::finishFade() {
    if (!_fading) return;
    _timers.cancel(_fadeTimer);
    _fadeTimer = 0;
    if (_fadeTween) {
        auto target = _fading->backgroundLayers();
        if (target) platform::TweenLib::killTweensOf(target.get());
        _fadeTween.reset();
    }
    auto oldView = std::move(_fading);
    _fading.reset();
    if (auto* parent = oldView->parent()) parent->removeFromParentOf(*oldView);
    oldView->dispose();
    GpuBundleManager::o().disposeGpuBundle(_fadingAsset, true);
    _fadingAsset.clear();
}

void CModuleMainSceneGpu::hideFirstChargeBtn() {
    if (_gpuView) _gpuView->hideFirstChargeBtn();
}

void CModuleMainSceneGpu::onLogout() {
    // The system menu logs out by itself.
    auto* menu = CEngine::sharedEngine().moduleManager().getModule("CModuleMenu");
    if (menu && menu->isEnter()) return;
    auto& director = QELDirector::o();
    // Pops whatever covers the hub, but leaves the last scene on the stack even if it is not the
    // hub.
    while (_scene && director.runningScene() && director.runningScene() != _scene && director.sceneStack().size() > 1)
        director.popScene();
    QCpuRootNode::o().aboveLayer().removeChildren();
    CRemoteCall::o().disconnect(false);
    AuthManager::setUidAndToken(nullptr, nullptr);
    CEngine::changeState("CStateNotLogin");
}

void CModuleMainSceneGpu::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _logout.reset();
    CEngine::exitModule("CModuleVipListener");
    CEngine::exitModule("CModuleAchListener");
    // A bundle or a fade still on its way belongs to this enter only.
    finishFade();
    _timers.cancelAll();
    // The use counted for a load that no view will take over: given back now, so the art goes once it has come.
    if (!_loadingAsset.empty()) GpuBundleManager::o().disposeGpuBundle(std::exchange(_loadingAsset, {}));
    // Left before the art came: the overlay would otherwise block input for good.
    _overlay.exit();
    auto& director = QELDirector::o();
    // Moved out so that _scene is null from here on, which the load and push callbacks check.
    auto scene = std::move(_scene);
    _scene.reset();
    auto done = [this] {
        if (_gpuView) {
            if (auto* parent = _gpuView->parent()) parent->removeFromParentOf(*_gpuView);
            _gpuView->dispose();
        }
        _gpuView.reset();
        _previousTime.clear();
        // Without this, an exit and a new enter both by day would count as unchanged in
        // showDayOrNight, and the new scene would be pushed without a view. The asset name stays.
        sTime().clear();
    };
    // Also never pushed (the bundle had not come) or covered: only this scene goes.
    director.dropScene(scene, done);
}

void CModuleMainSceneGpu::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    // The check lives with the hub: its push ends here, and the next hub's first enter subscribes again.
    CEngine::destroyModule("CModuleCardCountsCheck");
    // The callbacks capture this module, so they must not outlive it.
    _timers.cancelAll();
    _fading.reset();
    _gpuView.reset();
    _scene.reset();
}

}  // namespace zentrove
