#include "game/module/hall/CModuleHall.h"

#include <string>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/module/hall/CHallConsts.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/ui/hall/HallChooseModeView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

CModuleHall::CModuleHall() : CModuleBase(NAME) {}

CModuleHall::~CModuleHall() {
    _entry.reset();
    _loading.exit();
}

void CModuleHall::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A screen cleared off the stack by others (a logout) opens again.
    if (_scene && !QELDirector::o().hasScene(_scene)) {
        _scene.reset();
        _view.reset();
    }
    if (_loading.held() || _scene) {
        // A second entry would push a second mode choice over the first.
        CToolLog::o().debug(std::string("CModuleHall: already shown"));
        return;
    }
    _loading = LoadingHold::enter(CModuleBlankLoading::NAME);
    // At once when the art is there already.
    CClass::loadBundle({CHallConsts::BUNDLE}, nullptr, _entry.wrap([this] { _show(); }));
}

void CModuleHall::_show() {
    _loading.exit();
    auto cls = CClass::getClassDirect(HallChooseModeView::CLASS_NAME, CHallConsts::BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        // The loader reports no failure: the missing class is how one shows. The next entry tries again.
        CToolLog::o().error(std::string("[CModuleHall] no ") + HallChooseModeView::CLASS_NAME + " in " +
                            CHallConsts::BUNDLE + "; the hall does not open");
        return;
    }
    _view = std::make_shared<HallChooseModeView>(clip);
    _scene = std::make_shared<QCpuLayerScene>("HallScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleHall::onExit(const Params& params) {
    if (!isEnter()) return;
    _takeDown();
    CModuleBase::onExit(params);
}

void CModuleHall::_takeDown() {
    _entry.reset();
    _loading.exit();
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    // Only the hall's scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleHall::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
