/*
 * Four jobs run side by side on enter: two bundle loads and two server requests. Each ends in
 * _arrived, whether it worked or not, and the last one either gives the GPU bundle back, if
 * _failed was set, or lets _onLoaded build and push the screen. The card list travels through the
 * CDataCards module: its reply is stored there and _onLoaded reads it back. _takeDown clears an
 * entry at any stage and also runs at the start of each new one.
 */
#include "game/module/cardUpgrade/CModuleDecomposeGpu.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/cardUpgrade/CardScreenTakeDown.h"
#include "game/ui/cardUpgrade/CardDecomposeViewAlt.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleDecomposeGpu] ") + what); }

// The object test comes first, so checkObjectData is only asked about objects.
bool failed(const Json& reply) { return !reply.is_object() || NetWorkCheckUtil::checkObjectData(reply); }

}  // namespace

CModuleDecomposeGpu::CModuleDecomposeGpu() : CModuleBase(NAME) {}

CModuleDecomposeGpu::~CModuleDecomposeGpu() { _takeDown(); }

CardUpgradeRules::List CModuleDecomposeGpu::decomposable(const CardUpgradeRules::List& owned,
                                                         const std::vector<DeckData>& decks) {
    // The materials rule with no card of its own: no hero, no VIP card, nothing from any deck.
    const UserCardData none(Json::object());
    CardUpgradeRules::List out;
    // Rarity is rounded before the comparison: 3.6 becomes 4 and passes, 3.4 becomes 3 and is left
    // out. NaN is excluded first, because llround gives no defined result for it.
    for (const auto& c : CardUpgradeRules::materials(none, owned, decks, false))
        if (!std::isnan(c->rarity) && std::llround(c->rarity) >= MIN_RARITY) out.push_back(c);
    return out;
}

void CModuleDecomposeGpu::onEnter(const Params& params) {
    if (isEnter() && (_pending > 0 || QELDirector::o().hasScene(_scene))) {
        CToolLog::o().debug("CModuleDecomposeGpu: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Clears what an entry left behind when its scene was taken off without an exit. It has to
    // precede the lines below, as it zeroes _pending and resets the guard that the new callbacks
    // are wrapped with.
    _takeDown();
    // _takeDown does not touch these two, so without this a failure would carry over into the next
    // entry.
    _failed = false;
    _fragments = 0;
    _loading = LoadingHold::enter();
    // One for each job below, set before the first starts. Every callback must reach _arrived
    // exactly once, or the loading overlay would stay up.
    _pending = 4;
    CClass::loadBundle({CLASSIC_BUNDLE}, nullptr, [fn = _entry.wrap([this] {
                           _clip = nullptr;
                           // The callback gets no result, so the load is judged by whether the
                           // class can be found and created.
                           if (auto ref = CClass::getClassDirect(PART1, CLASSIC_BUNDLE)) _clip = ref->create();
                           if (!_clip) {
                               logError(std::string("no class ") + PART1);
                               _failed = true;
                           }
                           _arrived();
                       })]() mutable { fn(); });
    CRemoteCall::o().request(ROUTE_FRAGMENTS, Json::object(), _entry.wrap([this](const Json& reply) {
        const auto n = LooseValue::whole64(LooseValue::field(reply, "fragmentInfo"));
        // Zero is a valid count; a missing, non-whole or negative one fails the entry.
        if (failed(reply) || !n || *n < 0) {
            logError(std::string(ROUTE_FRAGMENTS) + " failed: " + reply.dump());
            _failed = true;
        } else {
            // Clamped while still 64 bits wide: with a 32-bit unsigned, 5000000000 becomes
            // 4294967295 instead of wrapping to 705032704.
            _fragments = static_cast<unsigned>(std::min<int64_t>(*n, std::numeric_limits<unsigned>::max()));
        }
        _arrived();
    }));
    _bundleCounted = true;
    GpuBundleManager::o().loadGpuBundle(GPU_BUNDLE, _entry.wrap([this] { _arrived(); }));
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _entry.wrap([this](const Json& reply) {
        const UserCardsParser::List* list = nullptr;
        // Declared outside the branch, so the parser is still alive when the list it returned is
        // read below.
        UserCardsParser parser;
        if (!failed(reply)) list = parser.initWithData(reply, true);
        if (!list) {
            logError(std::string(ROUTE_ALL_CARDS) + " failed: " + reply.dump());
            _failed = true;
        } else if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")) {
            stored->setCards(*list, true);
        }
        _arrived();
    }));
}

void CModuleDecomposeGpu::_arrived() {
    // A failure also waits for the other jobs, so the overlay lifts and the bundle goes back only
    // after its load has ended.
    if (--_pending > 0) return;
    _loading.exit();
    if (_failed) {
        // Nothing shows; the use of the GPU bundle counted for this entry goes back at once.
        _clip = nullptr;
        if (_bundleCounted) {
            _bundleCounted = false;
            GpuBundleManager::o().disposeGpuBundle(GPU_BUNDLE);
        }
        return;
    }
    _onLoaded();
}

// Reached only when no job failed, so _clip is set and _fragments holds a checked count.
void CModuleDecomposeGpu::_onLoaded() {
    CardUpgradeRules::List owned;
    if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
        if (auto* list = stored->cards()) owned = *list;
    std::vector<DeckData> decks;
    if (auto* deck = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"))
        decks = deck->decks();
    if (auto* user = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME))
        user->setFragment(_fragments);

    // From here the GPU half owns the use of the bundle: its disposal gives it back.
    _bundleCounted = false;
    _gpu = std::make_shared<CardUpgradeViewGpu>();
    _view = std::make_shared<CardDecomposeViewAlt>(_clip, _gpu, _fragments, decomposable(owned, decks));
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    _scene->gpuScene->normalLayer().addChild(_gpu);
    QELDirector::o().pushScene(_scene);
}

void CModuleDecomposeGpu::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleDecomposeGpu::_takeDown() {
    _entry.reset();
    _loading.exit();
    _pending = 0;
    if (_bundleCounted) {
        // Left while loading: the use counted is given back here, as no GPU half took it.
        _bundleCounted = false;
        GpuBundleManager::o().disposeGpuBundle(GPU_BUNDLE);
    }
    // The scene was pushed in the same step that created it, so a scene that exists counts as
    // pushed. When there is none, as after a failed entry, this call does nothing.
    takeDownCardScreen(std::exchange(_scene, nullptr), true, _view.get(), _gpu.get());
    _view.reset();
    _gpu.reset();
    _clip = nullptr;
}

void CModuleDecomposeGpu::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
