#include "game/module/cardEdit/CModuleCardEdit.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/ui/cardEdit/CardEditView.h"

namespace zentrove {

CModuleCardEdit::CModuleCardEdit() : CModuleBase(NAME) {}

CModuleCardEdit::~CModuleCardEdit() {
    _entry.reset();
    _loading.exit();
}

void CModuleCardEdit::onEnter(const Params& params) {
    if (isEnter() && _scene) {
        // The editor is up: a second one would stack on it.
        CToolLog::o().debug("CModuleCardEdit: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _loading.exit();
    _deckId = LooseValue::whole(LooseValue::field(params, "deckId"));
    _view.reset();
    _art.reset();
    _owned.clear();
    _artReady = _cardsReady = _decksReady = false;
    _failed = false;

    _loading = LoadingHold::enter();
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) { onArt(cls ? cls->create() : nullptr); });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
    // The art may have answered at once, and lacked the class.
    if (_failed) return;
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _entry.wrap([this](const Json& r) { onCards(r); }));
    CRemoteCall::o().request(ROUTE_ALL_DECKS, Json::object(), _entry.wrap([this](const Json& r) { onDecks(r); }));
}

void CModuleCardEdit::onArt(const platform::display::DisplayObjectPtr& art) {
    if (_artReady) return;
    if (!art) {
        failed(std::string("no ") + CLASS_NAME + " in " + BUNDLE);
        return;
    }
    _art = art;
    _artReady = true;
    showWhenReady();
}

void CModuleCardEdit::onCards(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_CARDS) + " failed: " + reply.dump());
        return;
    }
    if (_cardsReady) return;
    UserCardsParser parser;
    if (const auto* cards = parser.initWithData(reply)) _owned = *cards;
    else CToolLog::o().warn("CModuleCardEdit: no owned cards in " + reply.dump());
    _cardsReady = true;
    showWhenReady();
}

void CModuleCardEdit::onDecks(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_DECKS) + " failed: " + reply.dump());
        return;
    }
    if (_decksReady) return;
    _decksReady = true;
    showWhenReady();
}

void CModuleCardEdit::failed(const std::string& what) {
    // Nothing is shown; the module stays entered until the next enter loads afresh.
    CToolLog::o().error("CModuleCardEdit: the editor is not shown: " + what);
    _failed = true;
    _entry.reset();
    _loading.exit();
    NetWorkCheckUtil::showErrorTip();
}

void CModuleCardEdit::showWhenReady() {
    if (!(_artReady && _cardsReady && _decksReady)) return;
    _loading.exit();
    if (_view) return;
    _view = std::make_shared<CardEditView>(std::move(_art), std::move(_owned), _deckId);
    _art.reset();
    _owned.clear();
    _scene = std::make_shared<QCpuLayerScene>("CardEditScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleCardEdit::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleCardEdit::takeDown() {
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

void CModuleCardEdit::onDestroy(const Params& params) {
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
