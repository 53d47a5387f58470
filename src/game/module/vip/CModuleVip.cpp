/*
 * Opens the VIP panel from two independent answers, the panel's clip and the VIP info, which may
 * arrive in either order. Each callback stores its half, raises its flag and calls tryShow(),
 * which acts only when both halves are there. Any failure, as well as exit and destroy, goes
 * through drop(), which returns the module to its idle state. Both callbacks are wrapped in
 * _entry, so resetting it cuts off an answer that is still on its way.
 */
#include "game/module/vip/CModuleVip.h"

#include <string>

#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/vip/VipMainView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CModuleVip] " + what); }

}  // namespace

CModuleVip::CModuleVip() : CModuleBase(NAME) {}

CModuleVip::~CModuleVip() = default;

void CModuleVip::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A second tap while the panel loads or is shown would stack a second one.
    if (_opening || _view) return;
    _opening = true;
    _brief = LooseValue::flag(LooseValue::field(params, "showBrief"));
    // Cleared before the two requests start, since either callback may set its flag.
    _clipLoaded = _infoLoaded = false;
    _loading = LoadingHold::enter();

    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, _entry.wrap([this](const CClass::ClassRef& cls) {
        _clip = cls ? cls->create() : nullptr;
        if (!_clip) {
            warn(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; no panel is shown");
            drop();
            return;
        }
        _clipLoaded = true;
        tryShow();
    }));
    CRemoteCall::o().request(ROUTE_INFO, Json::object(), _entry.wrap([this](const Json& reply) {
        // An object with an "errcode" counts as a refusal, just like a reply that is no object.
        if (!reply.is_object() || reply.contains("errcode")) {
            warn("the VIP info was refused: " + LooseValue::text(reply));
            drop();
            return;
        }
        _info = reply;
        _infoLoaded = true;
        tryShow();
    }));
}

// Called once per half: if the art comes first, the first call returns here and the info's
// callback completes the opening.
void CModuleVip::tryShow() {
    if (!_clipLoaded || !_infoLoaded) return;
    _loading.exit();
    // From here _view blocks a second opening; without a scene, neither is set and the next enter
    // tries again.
    _opening = false;
    auto scene = QELDirector::o().currentCpuScene();
    if (!scene) {
        warn("the running scene has no classic half; no panel is shown");
        _clip.reset();
        return;
    }
    _view = std::make_shared<VipMainView>(std::move(_clip), std::move(_info), _brief);
    _clip.reset();
    _info = Json();
    scene->aboveLayer().addChild(_view);
}

// A failed opening: the overlay goes, the other half's answer is dropped, and the next enter starts again.
void CModuleVip::drop() {
    // Also cancels the half that has not answered, so it cannot fill _clip or _info after they are
    // cleared below.
    _entry.reset();
    _loading.exit();
    _opening = false;
    _clipLoaded = _infoLoaded = false;
    _clip.reset();
    _info = Json();
}

void CModuleVip::onExit(const Params& params) {
    drop();
    // Moved into a local first, so view() already returns null while the panel is being removed.
    if (auto view = std::move(_view)) view->removeFromParent(true);
    _view.reset();
    CModuleBase::onExit(params);
}

void CModuleVip::onDestroy(const Params& params) {
    drop();
    _view.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
