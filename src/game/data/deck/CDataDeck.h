#pragma once
#include <vector>

#include "engine/module/CDataModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/cardGroup/DeckData.h"
#include "platform/Guard.h"

namespace zentrove {

// The player's decks, fetched on every enter and kept current by the
// server's "onRemoteUserDeckChanged" push. Announces nothing: readers fetch
// the list when they need it.
class CDataDeck : public CDataModuleBase {
public:
    static constexpr const char* ROUTE_GET_ALL_DECKS = "main.deckHandler.getAllDecks";
    static constexpr const char* PUSH_DECK_CHANGED = "onRemoteUserDeckChanged";

    CDataDeck() : CDataModuleBase("CDataDeck") {}

    // The stored decks as deck items {uid, deckid, isdefault, deckcontent}.
    Json getData(const Params& params = nullptr) override;
    // A list of deck items replaces the stored decks; any other value (null
    // from an error reply) is ignored.
    void setData(const Json& data, const Params& params = nullptr) override;

    const std::vector<DeckData>& decks() const { return _decks; }
    // Stores copies of the decks (their order-id contents); none changes nothing.
    void setDecks(const std::vector<DeckData>* decks);

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void unsubscribe();
    std::vector<DeckData> _decks;
    // Guarded: a push that outlives the module finds nothing to call.
    CRemoteCall::PushAction _onDeckChanged;
    platform::Guard _guard;
};

}  // namespace zentrove
