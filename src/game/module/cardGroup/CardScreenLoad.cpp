/*
 * Gathers a card screen's art, owned cards and decks, and hands them over when all three have
 * arrived. Each handler sets one flag and calls readyCheck(), so the order of arrival does not
 * matter. The first failure resets _entry, which silences the other answers and keeps the error
 * tip from showing twice for one load.
 */
#include "game/module/cardGroup/CardScreenLoad.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/utils/CToolLog.h"
#include "game/module/cardGroup/UserCardsParser.h"

namespace zentrove {

CardScreenLoad::~CardScreenLoad() { reset(); }

void CardScreenLoad::reset() {
    _entry.reset();
    _loading.exit();
    _art.reset();
    _cards.clear();
    _artReady = _cardsReady = _decksReady = _dataTold = false;
    _failed = false;
}

void CardScreenLoad::start(Options options) {
    reset();
    _options = std::move(options);
    _loading = LoadingHold::enter();
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) { onArt(cls ? cls->create() : nullptr); });
    CClass::getClassAsync(_options.className, _options.bundle, nullptr,
                          [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
    // The art may have answered at once, and lacked the class.
    if (_failed) return;
    // These are wrapped after the art request, so had the art already failed, the reset of _entry
    // in failed() would not cover them. The check above keeps them from being sent.
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _entry.wrap([this](const Json& r) { onCards(r); }));
    CRemoteCall::o().request(ROUTE_ALL_DECKS, Json::object(), _entry.wrap([this](const Json& r) { onDecks(r); }));
}

void CardScreenLoad::onArt(const platform::display::DisplayObjectPtr& art) {
    if (_artReady) return;
    if (!art) {
        failed(std::string("no ") + _options.className + " in " + _options.bundle);
        return;
    }
    _art = art;
    _artReady = true;
    readyCheck();
}

void CardScreenLoad::onCards(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_CARDS) + " failed: " + reply.dump());
        return;
    }
    if (_cardsReady) return;
    UserCardsParser parser;
    // An empty collection only logs a warning; the load goes on with no cards.
    if (const auto* cards = parser.initWithData(reply, _options.wantTypeForms)) _cards = *cards;
    else CToolLog::o().warn(_options.owner + ": no owned cards in " + reply.dump());
    _cardsReady = true;
    readyCheck();
}

void CardScreenLoad::onDecks(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        failed(std::string(ROUTE_ALL_DECKS) + " failed: " + reply.dump());
        return;
    }
    if (_decksReady) return;
    // Only the arrival is recorded; the deck contents are not kept here.
    _decksReady = true;
    readyCheck();
}

void CardScreenLoad::failed(const std::string& what) {
    CToolLog::o().error(_options.owner + ": the screen is not shown: " + what);
    _failed = true;
    _entry.reset();
    _loading.exit();
    NetWorkCheckUtil::showErrorTip();
}

void CardScreenLoad::readyCheck() {
    // onData runs once per load and gets _cards by reference, so its changes reach onReady. If the
    // art came first, both callbacks run within this one call.
    if (_cardsReady && _decksReady && !_dataTold) {
        _dataTold = true;
        if (onData) onData(_cards);
    }
    if (!(_artReady && _cardsReady && _decksReady)) return;
    _loading.exit();
    // The results move to locals and the state is cleared before onReady, so the callback can
    // start another load without its data being wiped afterwards.
    auto art = std::move(_art);
    auto cards = std::move(_cards);
    _art.reset();
    _cards.clear();
    _artReady = _cardsReady = _decksReady = false;
    _entry.reset();
    if (onReady) onReady(std::move(art), std::move(cards));
}

}  // namespace zentrove
