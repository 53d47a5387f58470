/*
 * Turns an enter request into a card growth screen. onEnter checks the card, starts two loads and
 * counts them in _pending; the arrival that brings the count to zero runs _onLoaded, which builds
 * both halves and pushes their scene. _takeDown undoes whatever stage was reached and serves exit,
 * destruction and the destructor. _bundleCounted tells whether the module still has to give back
 * the GPU bundle.
 */
#include "game/module/cardUpgrade/CModuleCardUpgraderGpu.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardUpgrade/CardScreenTakeDown.h"
#include "game/ui/cardUpgrade/CardAwakenViewAlt.h"
#include "game/ui/cardUpgrade/CardUpgradeViewAlt.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleCardUpgraderGpu] ") + what); }

}  // namespace

CModuleCardUpgraderGpu::CModuleCardUpgraderGpu() : CModuleBase(NAME) {}

CModuleCardUpgraderGpu::~CModuleCardUpgraderGpu() { _takeDown(); }

void CModuleCardUpgraderGpu::onEnter(const Params& params) {
    // isEnter() alone does not block a new entry: if others took the scene off the stack without
    // an exit, neither inner test holds and the screen can be opened again.
    if (isEnter() && (_pending > 0 || QELDirector::o().hasScene(_scene))) {
        CToolLog::o().debug("CModuleCardUpgraderGpu: already shown");
        return;
    }
    auto card = params.is_array() && !params.empty() ? ParamRef::get<UserCardData>(params[0]) : nullptr;
    if (!card) {
        // Nothing to grow: the module stays out, so the next entry starts afresh.
        logError("entered without an owned card: " + params.dump());
        return;
    }
    CModuleBase::onEnter(params);
    // Must come before the wraps below: a late arrival from an earlier entry would otherwise lower
    // this entry's count.
    _entry.reset();
    _card = std::move(card);
    _awaken = params.is_array() && params.size() > 1 && LooseValue::flag(params[1]);
    // Only a third item that is a function counts; an entry without one runs none.
    _afterEnter = params.is_array() && params.size() == 3 && ParamRef::isRef(params[2]) ? params[2] : Json();
    _loading = LoadingHold::enter();
    // Set to the full count before either load starts, so one that finishes inside its own call
    // takes it from 2 to 1 and not to zero.
    _pending = 2;
    auto arrived = [this] {
        if (--_pending == 0) _onLoaded();
    };
    CClass::loadBundle({CLASSIC_BUNDLE}, nullptr, [fn = _entry.wrap(arrived)]() mutable { fn(); });
    // Raised before the request: set afterwards, it could overwrite the clearing in _onLoaded and
    // the bundle would be given back twice.
    _bundleCounted = true;
    GpuBundleManager::o().loadGpuBundle(GPU_BUNDLE, [fn = _entry.wrap(arrived)]() mutable { fn(); });
}

void CModuleCardUpgraderGpu::_onLoaded() {
    _loading.exit();
    CardUpgradeRules::List owned;
    // A missing data module or list leaves the copy empty, and the screen still opens.
    if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
        if (auto* list = stored->cards()) owned = *list;
    std::vector<DeckData> decks;
    if (auto* deck = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"))
        decks = deck->decks();
    _materials = CardUpgradeRules::materials(*_card, owned, decks, _awaken);

    // From here the GPU half owns the use of the bundle: its disposal gives it back.
    _bundleCounted = false;
    _gpu = std::make_shared<CardUpgradeViewGpu>();
    if (_awaken) _view = std::make_shared<CardAwakenViewAlt>(_card, _materials, _gpu);
    else _view = std::make_shared<CardUpgradeViewAlt>(_card, _materials, _gpu);
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    _scene->gpuScene->normalLayer().addChild(_gpu);
    QELDirector::o().pushScene(_scene);
    // Called after the push, so the function finds view(), gpuView() and scene() already set.
    if (!_afterEnter.is_null()) ParamRef::call(_afterEnter);
}

void CModuleCardUpgraderGpu::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleCardUpgraderGpu::_takeDown() {
    _entry.reset();
    _loading.exit();
    _pending = 0;
    if (_bundleCounted) {
        // Left while loading: the use counted is given back here, as no GPU half took it.
        _bundleCounted = false;
        GpuBundleManager::o().disposeGpuBundle(GPU_BUNDLE);
    }
    // The exchange empties _scene before the drop starts. The halves go in as raw pointers, so
    // they are released only after the call.
    takeDownCardScreen(std::exchange(_scene, nullptr), true, _view.get(), _gpu.get());
    _view.reset();
    _gpu.reset();
    _afterEnter = Json();
}

void CModuleCardUpgraderGpu::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
