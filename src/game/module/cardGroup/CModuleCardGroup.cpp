/*
 * Opens the deck overview once two independent results are in: the art, with its card borders
 * preloaded, and the reply listing the owned cards. Each result sets its flag and calls
 * _showWhenReady(), which acts only when both flags are set, so either may come first. At that
 * point the cards are stored, the decks already held by CDataDeck are resolved against them, and
 * the scene is pushed. Callbacks are wrapped in _entry, and resetting it cuts off whatever is
 * still pending from an earlier entry.
 */
#include "game/module/cardGroup/CModuleCardGroup.h"

#include <string>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/DeckParser.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/ui/cardGroup/CardGroupMainView.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleCardGroup] " + what); }

}  // namespace

CModuleCardGroup::CModuleCardGroup() : CModuleBase(NAME) {}

CModuleCardGroup::~CModuleCardGroup() {
    _entry.reset();
    _loading.exit();
}

void CModuleCardGroup::onEnter(const Params& params) {
    // The overlay hold doubles as the sign of a load in progress. A failed load has released it
    // and left no view, so the next enter passes this test and starts afresh.
    if (isEnter() && (_loading.held() || _view)) {
        // A second tap while the overview loads or is up would stack a second one.
        CToolLog::o().debug("CModuleCardGroup: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _cardsReady = false;
    _artReady = false;
    _clip.reset();
    _view.reset();
    _cardsParser.reset();
    _deckParser = std::make_shared<DeckParser>();
    _loading = LoadingHold::enter();
    // Wrapped before it is handed to the timer, so an exit within the delay keeps _start() from
    // running. Without a runtime there are no timers and the load begins at once.
    auto start = _entry.wrap([this] { _start(); });
    if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(START_DELAY_MS, std::move(start));
    else start();
}

void CModuleCardGroup::_start() {
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) {
        // With no class _artReady stays false, so a card reply that still arrives is parsed but
        // opens nothing.
        if (!cls) {
            logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the overview is not shown");
            _loading.exit();
            return;
        }
        // Rarities 1 and 2 share the first border.
        QCpuImagePreload::preloadList(
            {"smallCardBorder_1.png", "smallCardBorder_3.png", "smallCardBorder_4.png", "smallCardBorder_5.png"},
            _entry.wrap([this, cls] { _onArt(cls->create()); }));
    });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(),
                             _entry.wrap([this](const Json& reply) { _onCards(reply); }));
}

void CModuleCardGroup::_onArt(const platform::display::DisplayObjectPtr& clip) {
    if (!clip) {
        logError(std::string("the class ") + CLASS_NAME + " made nothing; the overview is not shown");
        _loading.exit();
        return;
    }
    // The first clip is kept if art is delivered more than once.
    if (!_clip) _clip = clip;
    _artReady = true;
    _showWhenReady();
}

void CModuleCardGroup::_onCards(const Json& reply) {
    // A true result means the reply is an error.
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        // Nothing opens; the module stays entered and the next enter starts over.
        logError(std::string(ROUTE_ALL_CARDS) + " failed: " + reply.dump());
        _loading.exit();
        return;
    }
    if (_cardsReady) return;
    _cardsParser = std::make_shared<UserCardsParser>();
    // Owning no card is not a failure: the flag is still set and the overview opens with an empty
    // card list.
    if (!_cardsParser->initWithData(reply, true)) CToolLog::o().warn("CModuleCardGroup: the player owns no card");
    _cardsReady = true;
    _showWhenReady();
}

void CModuleCardGroup::_showWhenReady() {
    if (!_cardsReady || !_artReady) return;
    auto& data = CEngine::sharedEngine().dataManager();
    if (auto* cards = data.getDataModuleAs<CDataCards>("CDataCards")) cards->setCards(_cardsParser->cards(), false);
    else logError("CDataCards is not there; the parsed cards are not stored");
    // Has to precede the conversion below, which gives no result while the deck parser has no card
    // parser; value_or would then turn that into an empty deck list.
    _deckParser->_configAllUserCardsParser(_cardsParser);
    _loading.exit();
    std::vector<DeckData> stored;
    if (auto* decks = data.getDataModuleAs<CDataDeck>("CDataDeck")) stored = decks->decks();
    else logError("CDataDeck is not there; the overview shows no deck");
    _decks = _deckParser->_convertToUserCardWithParser(stored).value_or(std::vector<DeckData>{});
    if (_view) return;
    _view = std::make_shared<CardGroupMainView>(_clip, _decks, _cardsParser->cards());
    _scene = std::make_shared<QCpuLayerScene>("CardGroupScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleCardGroup::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleCardGroup::_takeDown() {
    // Goes first, so that no late reply can push a new scene while the old one is being removed.
    _entry.reset();
    _loading.exit();
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    // Only this scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleCardGroup::onDestroy(const Params& params) {
    _takeDown();
    // Exit leaves the clip, decks and parsers in place; they are released here, or replaced by the
    // next enter.
    _clip.reset();
    _decks.clear();
    _cardsParser.reset();
    _deckParser.reset();
    _cardsReady = _artReady = false;
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
