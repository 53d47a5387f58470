/*
 * Opens the free-fight lobby in two steps: onEnter asks the server for the count, and _onTimes
 * lays the view over the running scene and fills it from that reply. The overlay hold marks a
 * request as pending and the weak _view marks a lobby as shown; onEnter checks both before asking.
 * Exit and onDestroy share _takeDown, which also cuts off a reply still under way.
 */
#include "game/module/hall/CModuleHallFree.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/hall/CHallConsts.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallFreeIntroView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleHallFree] " + what); }

}  // namespace

CModuleHallFree::CModuleHallFree() : CModuleBase(NAME) {}

CModuleHallFree::~CModuleHallFree() {
    _entry.reset();
    _loading.exit();
}

std::shared_ptr<HallFreeIntroView> CModuleHallFree::view() const {
    auto view = _view.lock();
    // Being alive is not enough, since others may still hold a closed lobby: it must also be
    // undisposed and have a parent. Otherwise onEnter would refuse to open a new one.
    return view && !view->disposed() && view->parent() ? view : nullptr;
}

void CModuleHallFree::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_loading.held() || view()) {
        // A second entry would lay a second lobby over the first.
        CToolLog::o().debug(std::string("CModuleHallFree: already shown"));
        return;
    }
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_TIMES, Json::object(), _entry.wrap([this](const Json& reply) { _onTimes(reply); }));
}

void CModuleHallFree::_onTimes(const Json& reply) {
    _loading.exit();
    // The mere presence of errcode means failure here, whatever its value.
    if (!reply.is_object() || reply.contains("errcode")) {
        logError(std::string(ROUTE_TIMES) + " failed: " + LooseValue::text(reply));
        CEngine::exitModule(NAME);
        MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
        return;
    }
    auto cls = CClass::getClassDirect(HallFreeIntroView::CLASS_NAME, CHallConsts::BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    auto scene = QELDirector::o().currentCpuScene();
    if (!clip || !scene) {
        logError(!clip ? std::string("no ") + HallFreeIntroView::CLASS_NAME + " (is " + CHallConsts::BUNDLE +
                             " loaded?); the lobby does not open"
                       : std::string("the running scene has no classic half; the lobby does not open"));
        // Leaves at once, so the module does not stay entered without a lobby.
        CEngine::exitModule(NAME);
        return;
    }
    auto view = std::make_shared<HallFreeIntroView>(clip);
    scene->normalLayer().addChild(view);
    view->refreshTimes(reply);
    _view = view;
}

void CModuleHallFree::onExit(const Params& params) {
    _takeDown();
    CModuleBase::onExit(params);
}

void CModuleHallFree::_takeDown() {
    _entry.reset();
    _loading.exit();
    // view() yields nothing for a lobby already closed or taken off its scene, so that one is not
    // removed again.
    if (auto shown = view()) shown->removeFromParent(true);
    _view.reset();
}

void CModuleHallFree::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
