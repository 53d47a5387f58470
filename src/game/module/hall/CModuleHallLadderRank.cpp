/*
 * Shows the ladder's rank list on the running scene: entry sends one request, and its reply either
 * builds and fills the view or logs the reason and exits the module. The loading hold spans the
 * wait, and _entry ties the reply to the visit, so one that comes after takeDown is dropped.
 * _entered records whether an enter is still to be undone.
 */
#include "game/module/hall/CModuleHallLadderRank.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleHallLadderRank] ") + what); }

}  // namespace

CModuleHallLadderRank::CModuleHallLadderRank() : CModuleBase(NAME) {}

CModuleHallLadderRank::~CModuleHallLadderRank() { takeDown(); }

void CModuleHallLadderRank::onEnter(const Params& params) {
    // Entered again while the list is up or on its way: still one list.
    if (_view || _loading.held()) {
        CToolLog::o().debug("CModuleHallLadderRank: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Set before the request, because a reply that comes within the call may exit at once, and
    // onExit does nothing without the flag.
    _entered = true;
    // Also taken before the request, so that onFirstRows has a hold to release even when it runs
    // inside the call.
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(HallLadderRankView::ROUTE_TOP, Json::object(),
                             _entry.wrap([this](const Json& reply) { onFirstRows(reply); }));
}

// The reply, the scene and the class are checked before anything is built, so a failing path has
// no view to undo and only exits.
void CModuleHallLadderRank::onFirstRows(const Json& reply) {
    _loading.exit();
    if (NetWorkCheckUtil::checkObjectData(reply) || !reply.is_array()) {
        logError(std::string(HallLadderRankView::ROUTE_TOP) + " failed: " + reply.dump() + "; the list is not shown");
        // The lobby stays; the server's reason is worth telling when it gave one.
        const std::string message = LooseValue::text(LooseValue::field(reply, "errmsg"));
        if (!message.empty()) MessageBox::popWithData(message);
        CEngine::exitModule(NAME);
        return;
    }
    // The cast gives null when no scene runs as well as when the scene is of another type; both
    // lack the normalLayer the list is added to.
    auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene());
    if (!scene) {
        logError("the running scene is no classic layer scene; the list is not shown");
        CEngine::exitModule(NAME);
        return;
    }
    auto cls = CClass::getClassDirect(HallLadderRankView::ART, HallLadderRankView::BUNDLE);
    if (!cls) {
        logError(std::string("no ") + HallLadderRankView::ART + " in " + HallLadderRankView::BUNDLE +
                 "; the list is not shown");
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<HallLadderRankView>(cls->create());
    scene->normalLayer().addChild(_view);
    _view->refreshWithData(reply);
}

void CModuleHallLadderRank::onExit(const Params& params) {
    // Its own flag, not isEnter: a reply within the enter call may exit before the enter is counted.
    if (!_entered) return;
    _entered = false;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleHallLadderRank::takeDown() {
    // The guard goes first, so no reply can build a view while the rest is taken down.
    _entry.reset();
    _loading.exit();
    if (auto view = std::move(_view)) view->removeFromParent(true);
    _view.reset();
}

void CModuleHallLadderRank::onDestroy(const Params& params) {
    // Cleared so that an exit coming after the destroy returns early.
    _entered = false;
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
