#include "game/module/welcome/CModuleWakeup.h"

#include "engine/asset/AssetGroupManager.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/ui/welcome/WakeupView.h"

namespace zentrove {

CModuleWakeup::CModuleWakeup() : CModuleBase(NAME) {}

CModuleWakeup::~CModuleWakeup() { _timers.cancelAll(); }

void CModuleWakeup::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A second enter while shown starts nothing new.
    if (_view || _overlay.held()) return;
    _overlay = LoadingHold::enter(CModuleBlankLoading::NAME);
    auto& assets = AssetGroupManager::o();
    assets.enqueueInGroup(ASSET_GROUP, {PARTICLE_FILE, TEXTURE_FILE, SOUND_FILE});
    assets.loadQueue(_timers.wrap([this](double ratio) {
        if (ratio < 1 || _view) return;
        show();
    }));
}

void CModuleWakeup::show() {
    _overlay.exit();
    _view = std::make_shared<WakeupView>();
    _scene = std::make_shared<QELLayerScene>("WakeupScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleWakeup::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _timers.cancelAll();
    // Left while loading: the blank overlay would otherwise block input for good.
    _overlay.exit();
    takeDown();
    AssetGroupManager::o().disposeAssetsByGroup(ASSET_GROUP);
}

void CModuleWakeup::takeDown() {
    auto scene = std::move(_scene);
    auto view = std::move(_view);
    _scene.reset();
    _view.reset();
    // Also when something was pushed over it: only this scene goes.
    QELDirector::o().dropScene(scene);
    // A popped scene disposes its children; the view's own clean-up is safe to run twice.
    if (view) view->dispose();
}

void CModuleWakeup::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    _timers.cancelAll();
    _overlay.exit();
    if (_view) _view->dispose();
    _view.reset();
    _scene.reset();
}

}  // namespace zentrove
