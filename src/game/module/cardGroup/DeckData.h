#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "game/module/cardGroup/UserCardData.h"
#include "platform/Json.h"

namespace zentrove {

// One deck. As received, its content is the list of card order ids
// (deckcontent); once resolved against the owned cards, it is the list of
// owned-card records (cards) and deckcontent is empty.
class DeckData {
public:
    DeckData() = default;
    // From a deck item {uid, deckid, isdefault, deckcontent}; deckcontent may
    // be the list or the JSON text of it.
    explicit DeckData(const Json& item);

    double uid = std::numeric_limits<double>::quiet_NaN();
    double deckId = std::numeric_limits<double>::quiet_NaN();
    bool isDefault = false;
    Json deckcontent = Json::array();
    std::vector<std::shared_ptr<UserCardData>> cards;

    // The deck item form, with the order ids (of the resolved cards when resolved).
    Json toJson() const;
};

}  // namespace zentrove
