#pragma once
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// The catalogue's model: which card types the player has owned, from the reply
// of the catalogue request, and the catalogue's pages built from the card table.
class HandBookData {
public:
    // An entry is the card-table row of the type's chosen card with "isOwn" added.
    using Page = std::vector<Json>;
    using Pages = std::vector<Page>;
    static constexpr int PAGE_SIZE = 12;
    static constexpr int HERO_CARD_ID = 1011;

    // Reads the reply's "cards", a JSON text of {type: [owned card ids]}. A text
    // that is no such object is logged and counts as nothing owned.
    explicit HandBookData(const Json& reply);

    // The kept entries in catalogue order (race, rarity from 5 down, card id),
    // cut into pages. A filter of 0 takes every value. A call without filters
    // recounts the catalogue's types and the owned ones.
    Pages getAllCard(int rarity = 0, int race = 0) const;

    const Json& cards() const { return _cards; }

    // Shared by the whole program; the counts of the last unfiltered call.
    static int totalCardInHandBook() { return _total; }
    static int gettedCardInHandBook() { return _getted; }

private:
    Json _cards = Json::object();
    static inline int _total = 0;
    static inline int _getted = 0;
};

}  // namespace zentrove
