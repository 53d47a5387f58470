#include "game/module/cardLib/CModuleCardLib.h"

#include <algorithm>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/ui/cardLib/CardLibraryView.h"

namespace zentrove {

CModuleCardLib::CModuleCardLib() : CModuleBase(NAME) {}

CModuleCardLib::~CModuleCardLib() {
    _entry.reset();
    _loading.exit();
}

bool CModuleCardLib::isOpen() const {
    if (!_scene) return false;
    const auto& stack = QELDirector::o().sceneStack();
    return std::find(stack.begin(), stack.end(), _scene) != stack.end();
}

void CModuleCardLib::onEnter(const Params& params) {
    if (isEnter() && isOpen()) {
        // The capacity check or a second tap would stack a second library on this one.
        CToolLog::o().debug("CModuleCardLib: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _loading.exit();
    _view.reset();
    _scene.reset();
    _art.reset();
    _cards.clear();
    _artReady = _cardsReady = _decksReady = _cardsStored = false;
    _failed = false;

    _loading = LoadingHold::enter();
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) { onArt(cls ? cls->create() : nullptr); });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
    // The art may have answered at once, and lacked the class.
    if (_failed) return;
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _entry.wrap([this](const Json& r) { onCards(r); }));
    CRemoteCall::o().request(ROUTE_ALL_DECKS, Json::object(), _entry.wrap([this](const Json& r) { onDecks(r); }));
}

void CModuleCardLib::onArt(const platform::display::DisplayObjectPtr& art) {
    if (_artReady) return;
    if (!art) {
        failed(std::string("no ") + CLASS_NAME + " in " + BUNDLE);
        return;
    }
    _art = art;
    _artReady = true;
    showWhenReady();
}

void CModuleCardLib::onCards(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_CARDS) + " failed: " + reply.dump());
        return;
    }
    if (_cardsReady) return;
    UserCardsParser parser;
    if (const auto* cards = parser.initWithData(reply, true)) _cards = *cards;
    else CToolLog::o().warn("CModuleCardLib: no owned cards in " + reply.dump());
    _cardsReady = true;
    showWhenReady();
}

void CModuleCardLib::onDecks(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_DECKS) + " failed: " + reply.dump());
        return;
    }
    if (_decksReady) return;
    _decksReady = true;
    showWhenReady();
}

void CModuleCardLib::failed(const std::string& what) {
    // Nothing is shown; the screen below stays and the next enter loads afresh.
    CToolLog::o().error("CModuleCardLib: the library is not shown: " + what);
    _failed = true;
    _entry.reset();
    _loading.exit();
    NetWorkCheckUtil::showErrorTip();
}

void CModuleCardLib::showWhenReady() {
    if (_cardsReady && _decksReady && !_cardsStored) {
        _cardsStored = true;
        if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
            stored->setCards(_cards, false);
        else CToolLog::o().error("CModuleCardLib: CDataCards is not there; the loaded cards are not stored");
    }
    if (!(_artReady && _cardsReady && _decksReady)) return;
    _loading.exit();
    if (_view) return;
    _view = std::make_shared<CardLibraryView>(std::move(_art), _cards);
    _art.reset();
    _scene = std::make_shared<QCpuLayerScene>("CardLibraryScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
    toCardCountsLimitCheck();
}

void CModuleCardLib::toCardCountsLimitCheck() const {
    if (_cards.size() > CModuleCardCountsCheck::cardCapacity) CardLibraryView::showOverCapacity();
}

void CModuleCardLib::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleCardLib::takeDown() {
    _entry.reset();
    _loading.exit();
    _artReady = _cardsReady = _decksReady = false;
    auto scene = std::move(_scene);
    _scene.reset();
    auto view = std::move(_view);
    _view.reset();
    // Only this scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleCardLib::onDestroy(const Params& params) {
    takeDown();
    _cards.clear();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
