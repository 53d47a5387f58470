/*
 * Opens the fragment exchange once two parallel loads have both ended: the art bundle and the
 * server's offers. onEnter() starts them with _pending at 2, each arrival counts down, and the
 * last one runs _onBoth(), which checks both results, builds the view and pushes its scene.
 * Re-entry, exit, destruction and the destructor share _takeDown(), which returns the module to
 * its empty state.
 */
#include "game/module/fragment/CModuleFragment.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/ui/fragment/CardFragmentView.h"
#include "game/ui/fragment/FragmentRules.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleFragment] " + what); }

}  // namespace

CModuleFragment::CModuleFragment() : CModuleBase(NAME) {}

CModuleFragment::~CModuleFragment() { _takeDown(); }

void CModuleFragment::onEnter(const Params& params) {
    // Entering again while loading or on display changes nothing. After a failed attempt neither
    // holds, so the code goes on and loads afresh.
    if (isEnter() && (_loading.held() || QELDirector::o().hasScene(_scene))) {
        CToolLog::o().debug("CModuleFragment: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Must come before the state below is set, because it ends the loading hold and sets _pending
    // to 0.
    _takeDown();
    _loading = LoadingHold::enter();
    // The count and both results are set before either request goes out, so they are right even if
    // an answer comes at once.
    _pending = 2;
    _artFailed = false;
    _reply = Json();
    auto arrived = [this] {
        if (--_pending == 0) _onBoth();
    };
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this, arrived] {
                           // A missing class is only noted here and still counts as an arrival;
                           // otherwise the count would never reach 0 and the wait would not end.
                           _artFailed = !CClass::getClassDirect(CLASS_NAME, BUNDLE);
                           arrived();
                       })]() mutable { fn(); });
    CRemoteCall::o().request(ROUTE_INFO, Json::object(), _entry.wrap([this, arrived](const Json& reply) {
        _reply = reply;
        arrived();
    }));
}

void CModuleFragment::_onBoth() {
    // Ends the wait before the checks, so the failure paths do not leave the loading overlay up.
    _loading.exit();
    if (_artFailed) {
        // Nothing opens; the module stays entered and the next enter starts over.
        logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the exchange is not shown");
        return;
    }
    if (NetWorkCheckUtil::checkObjectData(_reply) || !_reply.is_object()) {
        logError(std::string(ROUTE_INFO) + " failed: " + _reply.dump() + "; the exchange is not shown");
        return;
    }
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    // Held to what the count and the clock can hold: a wild figure from the server stays a figure.
    const auto fragments = static_cast<unsigned>(
        std::clamp<int64_t>(LooseValue::whole64(TableValue::cell(_reply, "fragmentInfo")).value_or(0), 0, UINT32_MAX));
    // A missing or negative time becomes 0 before the cast; cast directly, -5 would turn into a
    // huge unsigned number.
    const auto left = static_cast<unsigned long long>(
        std::max<int64_t>(LooseValue::whole64(TableValue::cell(_reply, "leftTime")).value_or(0), 0));
    // Puts the fresh fragment count into the account data as well, so it agrees with what the view
    // shows.
    if (auto* info = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME))
        info->setFragment(fragments);
    _view = std::make_shared<CardFragmentView>(clip, fragments,
                                               FragmentRules::idList(TableValue::cell(_reply, "cardlist"), "cardlist"),
                                               FragmentRules::idList(TableValue::cell(_reply, "vip"), "vip"), left);
    _scene = std::make_shared<QCpuLayerScene>("FragmentScene");
    _scene->normalLayer().addChild(_view);
    // Pushed last, when the view is already in the scene.
    QELDirector::o().pushScene(_scene);
}

void CModuleFragment::onExit(const Params& params) {
    // An exit without a matching enter is ignored, and the base class is not told of it.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleFragment::_takeDown() {
    _entry.reset();
    _loading.exit();
    _pending = 0;
    // The member is emptied before the director is called, so code that runs during the drop no
    // longer finds a scene here.
    auto scene = std::move(_scene);
    _scene.reset();
    // If the director did not drop the scene, the view is detached by hand.
    if (scene && !QELDirector::o().dropScene(scene) && _view) _view->removeFromParent(true);
    _view.reset();
}

// Unlike onExit(), this does not ask whether the module is entered. _takeDown() may run again in
// the destructor, where it finds no scene or view left.
void CModuleFragment::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
