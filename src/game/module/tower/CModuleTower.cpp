#include "game/module/tower/CModuleTower.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/tower/TowerMainView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleTower] " + what); }

// A reply that is no record, or carries an errcode, is a refusal.
bool refused(const Json& reply) { return !reply.is_object() || NetWorkCheckUtil::checkObjectData(reply); }

int errcodeOf(const Json& reply) {
    return static_cast<int>(LooseValue::numberOr(LooseValue::field(reply, "errcode"), 0));
}

std::string errmsgOf(const Json& reply) { return LooseValue::text(LooseValue::field(reply, "errmsg")); }

}  // namespace

CModuleTower::CModuleTower() : CModuleBase(NAME) {}

CModuleTower::~CModuleTower() {
    _entry.reset();
    _loading.exit();
}

void CModuleTower::onEnter(const Params& params) {
    // A screen whose scene went away (the chapter map left under it) is no screen shown.
    if (isEnter() && _view && !_view->parent() && !_loading.held()) _takeDown();
    if (isEnter() && (_loading.held() || _view)) {
        // A second tap while the tower loads or is up would stack a second screen.
        CToolLog::o().debug("CModuleTower: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _view.reset();
    _towerId = static_cast<int>(LooseValue::numberOr(LooseValue::field(params, "towerId"), 0));
    _loading = LoadingHold::enter();
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this] { _onArt(); })]() mutable { fn(); });
}

void CModuleTower::_onArt() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    auto scene = QELDirector::o().currentCpuScene();
    if (!clip || !scene) {
        logError(clip ? std::string("no classic scene to lay the tower over")
                      : std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the tower is not shown");
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<TowerMainView>(clip);
    auto& above = scene->aboveLayer();
    above.setMouseEnabled(true);
    above.setMouseChildren(true);
    above.addChild(_view);
    CRemoteCall::o().request(ROUTE_PROGRESS, Json{{"towerId", _towerId}},
                             _entry.wrap([this](const Json& reply) { _onProgress(reply); }));
}

void CModuleTower::_onProgress(const Json& reply) {
    _loading.exit();
    if (refused(reply)) {
        // Nothing stays behind: the hidden screen goes with the module, so the next tap starts over.
        logError(std::string(ROUTE_PROGRESS) + " failed: " + LooseValue::text(reply));
        MessageBox::popWithData(errmsgOf(reply));
        CEngine::exitModule(NAME);
        return;
    }
    if (_view) _view->show(reply);
}

void CModuleTower::reset(std::function<void()> callback, const Json& record) {
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    const Json msg = {{"mapStageId", LooseValue::field(record, "mapStageId")}};
    CRemoteCall::o().request(ROUTE_RESET, msg, _entry.wrap([hold, callback = std::move(callback)](const Json& reply) {
        hold->exit();
        if (!refused(reply)) {
            if (callback) callback();
            return;
        }
        logError(std::string(ROUTE_RESET) + " refused: " + LooseValue::text(reply));
        if (errcodeOf(reply) == NO_DIAMOND) NoMoneyDialog::popNoDiamondDialog();
        else MessageBox::popWithData(errmsgOf(reply));
    }));
}

void CModuleTower::changlle(int chapter, int floor) {
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    _challenging = true;
    CRemoteCall::o().request(
        ROUTE_CHALLENGE, Json{{"chapterId", chapter}, {"levelId", floor}}, _entry.wrap([this, hold](const Json& reply) {
            hold->exit();
            _challenging = false;
            if (!refused(reply)) {
                // The battle hands the dialogs back when it ends; this screen waits beneath it.
                CEngine::enterModule(BATTLE, Json{{"battleType", BATTLE_TYPE}});
                return;
            }
            logError(std::string(ROUTE_CHALLENGE) + " refused: " + LooseValue::text(reply));
            if (errcodeOf(reply) == NO_ENERGY) {
                NoMoneyDialog::popNoEnergyDialog();
                RewardBox::SetDoNotDisturbMode(false);
                return;
            }
            // The queued dialogs stay held until the player has read why the battle did not start.
            MessageBox::popWithData(errmsgOf(reply), [] { RewardBox::SetDoNotDisturbMode(false); });
            CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_Loading_Fail);
        }));
}

void CModuleTower::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleTower::_takeDown() {
    _entry.reset();
    _loading.exit();
    if (_challenging) {
        // The reply that would have handed the dialogs back will not come here.
        _challenging = false;
        RewardBox::SetDoNotDisturbMode(false);
    }
    if (auto view = std::move(_view)) {
        if (view->parent()) view->removeFromParent(true);
        else view->dispose();
    }
    _view.reset();
}

void CModuleTower::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
