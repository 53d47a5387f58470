#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/module/cardGroup/DeckData.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "platform/Json.h"

namespace zentrove {

// Turns deck replies and pushes into decks and resolves decks against the
// owned cards. Decks accumulate across calls, like the card parser's records.
class DeckParser {
public:
    using Cards = std::vector<std::shared_ptr<UserCardData>>;

    // The decks kept so far, one per item of reply.alldecks; none when there
    // is none, also for a reply without "alldecks" (an error reply).
    const std::vector<DeckData>* initWithData(const Json& reply);
    const std::vector<DeckData>& decks() const { return _decks; }

    // Remembers the parser whose records resolve order ids.
    void _configAllUserCardsParser(std::shared_ptr<UserCardsParser> parser) { _cardsParser = std::move(parser); }
    // Decks of clones of the remembered parser's cards; none without a parser.
    // A previous result given is emptied in place; the result is a new list.
    std::optional<std::vector<DeckData>> _convertToUserCardWithParser(const std::vector<DeckData>& decks,
                                                                      std::vector<DeckData>* previous = nullptr);
    // Decks of clones of the owned cards, searched directly.
    static std::vector<DeckData> _convertToUserCardWithAllCards(const Cards& ownedCards,
                                                                const std::vector<DeckData>& decks,
                                                                std::vector<DeckData>* previous = nullptr);
    // The owned records themselves (not copies) whose order ids match the
    // content's, in the content's order; unmatched entries are skipped.
    static Cards _convertToUserCardWithAllCardsBySingleDeck(const Cards& ownedCards, const Cards& content,
                                                            Cards* previous = nullptr);

private:
    std::vector<DeckData> _decks;
    std::shared_ptr<UserCardsParser> _cardsParser;
};

}  // namespace zentrove
