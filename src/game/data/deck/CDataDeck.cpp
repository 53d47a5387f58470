/*
 * Holds the player's decks in memory and replaces the whole list from three sides: the reply to
 * the request made on enter, the change push, and setData. Each of them ends in setDecks, which
 * swaps in copies. Leaving drops the subscription and pending replies but keeps the decks, which
 * the next onInit clears.
 */
#include "game/data/deck/CDataDeck.h"

#include "engine/utils/CToolLog.h"
#include "game/module/cardGroup/DeckParser.h"

namespace zentrove {

void CDataDeck::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _decks.clear();
}

void CDataDeck::onEnter(const Params& params) {
    CDataModuleBase::onEnter(params);
    // Entering twice must not leave the earlier listener registered.
    unsubscribe();
    _onDeckChanged = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) {
        DeckParser parser;
        setDecks(parser.initWithData(body));
    }));
    // Subscribed before the request, so a change pushed while the reply is on its way is not
    // missed.
    CRemoteCall::o().addEventListener(PUSH_DECK_CHANGED, _onDeckChanged);
    CRemoteCall::o().request(ROUTE_GET_ALL_DECKS, Json::object(), _guard.wrap([this](const Json& reply) {
        if (reply.contains("errcode")) CToolLog::o().warn("CDataDeck: the deck list failed: " + reply.dump());
        DeckParser parser;
        setDecks(parser.initWithData(reply));
    }));
}

void CDataDeck::onExit(const Params& params) {
    unsubscribe();
    // A reply still on its way belongs to a visit that is over.
    _guard.reset();
    CDataModuleBase::onExit(params);
}

void CDataDeck::unsubscribe() {
    if (!_onDeckChanged) return;
    CRemoteCall::o().removeEventListener(PUSH_DECK_CHANGED, _onDeckChanged);
    _onDeckChanged.reset();
}

Json CDataDeck::getData(const Params&) {
    auto out = Json::array();
    for (const auto& deck : _decks) out.push_back(deck.toJson());
    return out;
}

void CDataDeck::setData(const Json& data, const Params&) {
    if (!data.is_array()) return;
    std::vector<DeckData> decks;
    // Other items are skipped, so an array without objects clears the decks.
    for (const auto& item : data)
        if (item.is_object()) decks.emplace_back(item);
    setDecks(&decks);
}

void CDataDeck::setDecks(const std::vector<DeckData>* decks) {
    if (!decks) return;
    std::vector<DeckData> copies;
    for (const auto& deck : *decks) {
        DeckData copy;
        copy.uid = deck.uid;
        copy.deckId = deck.deckId;
        copy.isDefault = deck.isDefault;
        copy.deckcontent = deck.toJson()["deckcontent"];
        copies.push_back(std::move(copy));
    }
    // Built aside and moved in last, so the argument may even point at _decks itself.
    _decks = std::move(copies);
}

}  // namespace zentrove
