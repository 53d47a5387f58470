#include "game/module/drama/CModuleDrama.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/drama/DramaMainUI.h"

namespace zentrove {

CModuleDrama::CModuleDrama() : CModuleBase(NAME) {}

CModuleDrama::~CModuleDrama() = default;

void CModuleDrama::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_layer || _loading.held()) {
        // One drama at a time: the one playing goes without calling back, the new one starts.
        CToolLog::o().info("CModuleDRAMA: entered again while a drama plays; the earlier one stops");
        _takeDown();
    }
    _entered = true;
    _params = params;
    _loading = LoadingHold::enter();
    auto loaded = _entry.wrap([this] { _show(); });
    CClass::loadBundle(_assetList, nullptr, [loaded]() mutable { loaded(); });
}

void CModuleDrama::_show() {
    _layer = std::make_shared<DramaMainUI>();
    auto running = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene());
    if (running) running->aboveLayer().addChild(_layer);
    else QCpuRootNode::o().aboveLayer().addChild(_layer);
    _loading.exit();
    const Json callback = _params.is_object() ? _params.value("callback", Json()) : Json();
    if (!callback.is_null()) _layer->onDialogEnd([callback] { ParamRef::call(callback); });
    _layer->onFinished(_entry.wrap([] { CEngine::exitModule(NAME); }));
    _layer->onTakenAway(_entry.wrap([this] {
        // The layer is leaving already: the exit must not take it down a second time.
        _layer.reset();
        if (_entered) CEngine::exitModule(NAME);
    }));
    const Json id = _params.is_object() ? _params.value("dramaID", Json()) : Json();
    _layer->showDrama(TableValue::text(id));
}

void CModuleDrama::_takeDown() {
    _entry.reset();
    _loading.exit();
    if (auto layer = std::move(_layer)) layer->close();
    _layer.reset();
}

void CModuleDrama::onExit(const Params& params) {
    // Its own flag, not isEnter: a drama that ends within the enter call exits before the enter is counted.
    if (!_entered) return;
    _entered = false;
    _takeDown();
    CModuleBase::onExit(params);
}

void CModuleDrama::onDestroy(const Params& params) {
    _entered = false;
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
