#include "game/module/cardUpgrade/CModuleEventCardSelect.h"

#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/cardUpgrade/CardScreenTakeDown.h"
#include "game/ui/cardUpgrade/CardEventSelectView.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleEventCardSelect] ") + what); }

Json failure(const std::string& what) { return Json{{"errcode", -1}, {"errmsg", what}}; }

Json refOrNull(const Json& params, const char* key) {
    const Json& v = LooseValue::field(params, key);
    return ParamRef::isRef(v) ? v : Json();
}

}  // namespace

CModuleEventCardSelect::CModuleEventCardSelect() : CModuleBase(NAME) {}

CModuleEventCardSelect::~CModuleEventCardSelect() { _takeDown(); }

void CModuleEventCardSelect::onEnter(const Params& params) {
    if (isEnter() && (_pending || (_scene && (!_pushed || QELDirector::o().hasScene(_scene))))) {
        CToolLog::o().debug("CModuleEventCardSelect: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _takeDown();
    // Both belong to this entry alone: an entry without them runs none.
    _af = refOrNull(params, "af");
    _bf = refOrNull(params, "bf");
    _adv = LooseValue::text(LooseValue::field(params, "adv"));
    _loading = LoadingHold::enter();
    _pending = true;

    // Every task reports success to the join and keeps its own error: the outcome waits for all three, so the
    // overlay lifts and a failure gives back the bundle use only once nothing is still loading.
    auto reply = std::make_shared<Json>();
    auto error = std::make_shared<Json>();
    auto settle = [error](CToolAsync::Callback cb, Json err) {
        if (!err.is_null() && error->is_null()) *error = std::move(err);
        cb({nullptr});
    };
    std::vector<CToolAsync::Task> tasks;
    tasks.push_back([this, reply, settle](CToolAsync::Callback cb) {
        CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _entry.wrap([reply, settle, cb](const Json& r) {
            if (!r.is_object() || NetWorkCheckUtil::checkObjectData(r)) {
                settle(cb, r.is_object() && r.contains("errcode") ? r : failure("no card list: " + r.dump()));
                return;
            }
            *reply = r;
            settle(cb, nullptr);
        }));
    });
    tasks.push_back([this, settle](CToolAsync::Callback cb) {
        CClass::loadBundle({CLASSIC_BUNDLE}, nullptr, [fn = _entry.wrap([settle, cb] {
                               const bool ok = CClass::getClassDirect(CardEventSelectView::PART1, CLASSIC_BUNDLE) &&
                                               CClass::getClassDirect(CardEventSelectView::PART2, CLASSIC_BUNDLE);
                               settle(cb,
                                      ok ? Json() : failure(std::string("no pick screen art in ") + CLASSIC_BUNDLE));
                           })]() mutable { fn(); });
    });
    tasks.push_back([this, settle](CToolAsync::Callback cb) {
        _bundleCounted = true;
        GpuBundleManager::o().loadGpuBundle(GPU_BUNDLE, _entry.wrap([settle, cb] {
            settle(cb, GpuBundleManager::o().getBundle(GPU_BUNDLE) ? Json() : failure(std::string("no ") + GPU_BUNDLE));
        }));
    });
    CToolAsync::parallel(std::move(tasks),
                         _entry.wrap([this, reply, error](const CToolAsync::Args&) { _onArrived(*error, *reply); }));
}

void CModuleEventCardSelect::_onArrived(const Json& error, const Json& reply) {
    _loading.exit();
    _pending = false;
    if (!error.is_null()) {
        // Nothing shows and "af" is not called; the use of the GPU art counted for this entry goes back.
        logError("the pick screen is not shown: " + error.dump());
        _releaseBundle();
        _af = Json();
        _bf = Json();
        return;
    }
    // From here the GPU half owns the use of the bundle: its disposal gives it back.
    _bundleCounted = false;
    _gpu = std::make_shared<CardUpgradeViewGpu>();
    _view = std::make_shared<CardEventSelectView>(LooseValue::field(reply, "allcards"), _gpu);
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    _scene->gpuScene->normalLayer().addChild(_gpu);
    if (_bf.is_null()) {
        _show();
        return;
    }
    _continue = ParamRef::callback(_entry.wrap([this](const Json&) { _show(); }));
    if (!ParamRef::call(_bf, ParamRef::ref(_continue))) {
        logError("the before-step is gone; the screen shows at once");
        _show();
    }
}

void CModuleEventCardSelect::_show() {
    if (!_scene || _pushed) return;
    _pushed = true;
    QELDirector::o().pushScene(_scene, _entry.wrap([this] {
        if (_view) _view->setADVText(_adv);
    }));
}

void CModuleEventCardSelect::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    Json af = std::move(_af);
    // A scene never pushed is taken down with the halves below; a pushed one leaves through the director.
    auto scene = _pushed ? std::exchange(_scene, nullptr) : nullptr;
    _takeDown();
    // "af" runs once the scene below shows again; it needs nothing of this module.
    auto done = [af, params] {
        if (!af.is_null()) ParamRef::call(af, params);
    };
    if (scene) QELDirector::o().dropScene(scene, done);
    else done();
}

void CModuleEventCardSelect::_releaseBundle() {
    if (!_bundleCounted) return;
    _bundleCounted = false;
    GpuBundleManager::o().disposeGpuBundle(GPU_BUNDLE);
}

void CModuleEventCardSelect::_takeDown() {
    _entry.reset();
    _loading.exit();
    _pending = false;
    _releaseBundle();
    _continue.reset();
    takeDownCardScreen(std::exchange(_scene, nullptr), _pushed, _view.get(), _gpu.get());
    _pushed = false;
    _view.reset();
    _gpu.reset();
    _af = Json();
    _bf = Json();
}

void CModuleEventCardSelect::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
