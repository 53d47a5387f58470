/*
 * Collects decks from replies and replaces their order ids with owned-card records. The two
 * multi-deck conversions share resolve() and differ only in where they search: the remembered
 * parser or a list passed in. They return clones, whereas the single-deck conversion returns the
 * owned records themselves.
 */
#include "game/module/cardGroup/DeckParser.h"

#include <cmath>

#include "engine/utils/CToolLog.h"
#include "game/data/card/CardValue.h"

namespace zentrove {

namespace {

// The whole part of v taken modulo 2^32; no cast of a value out of range,
// which a malformed id from the server could otherwise cause.
uint32_t asUnsigned(double v) {
    // Examples: 4294967297 wraps to 1, 1.9 is cut to 1, and -1 becomes 4294967295 through the
    // added range.
    if (!std::isfinite(v)) return 0;
    constexpr double RANGE = 4294967296.0;
    double m = std::fmod(std::trunc(v), RANGE);
    if (m < 0) m += RANGE;
    return static_cast<uint32_t>(m);
}

// Order ids are compared as unsigned 32-bit integers, as the server keeps them.
bool sameOrderId(const Json& id, double orderId) {
    const double a = CardValue::toNumber(id);
    // NaN is refused first, because asUnsigned would turn it into 0 and an unset id would match
    // order id 0.
    if (std::isnan(a) || std::isnan(orderId)) return false;
    return asUnsigned(a) == asUnsigned(orderId);
}

// Gives one deck per input deck, in the same order, even if no id matches. Ids without an owned
// card are dropped, and an id listed twice gives two separate clones. The previous list is emptied
// before decks is read, so the two must not be the same vector.
template <class Find>
std::vector<DeckData> resolve(const std::vector<DeckData>& decks, std::vector<DeckData>* previous, Find find) {
    if (previous && !previous->empty()) previous->clear();
    std::vector<DeckData> out;
    for (const auto& deck : decks) {
        DeckData resolved;
        resolved.uid = deck.uid;
        resolved.deckId = deck.deckId;
        resolved.isDefault = deck.isDefault;
        for (const auto& id : deck.deckcontent)
            if (auto card = find(id)) resolved.cards.push_back(card->clone());
        out.push_back(std::move(resolved));
    }
    return out;
}

}  // namespace

// Appends to the decks of earlier calls, so parsing the same reply twice holds each deck twice.
// The result points at the member list, which later calls extend.
const std::vector<DeckData>* DeckParser::initWithData(const Json& reply) {
    if (!reply.is_object() || !reply.contains("alldecks") || !reply["alldecks"].is_array()) return nullptr;
    for (const auto& item : reply["alldecks"]) {
        if (!item.is_object()) {
            CToolLog::o().warn("DeckParser: a deck item that is not a record: " + item.dump());
            continue;
        }
        _decks.emplace_back(item);
    }
    return _decks.empty() ? nullptr : &_decks;
}

std::optional<std::vector<DeckData>> DeckParser::_convertToUserCardWithParser(const std::vector<DeckData>& decks,
                                                                              std::vector<DeckData>* previous) {
    if (!_cardsParser) return std::nullopt;
    const auto parser = _cardsParser;
    return resolve(decks, previous, [&](const Json& id) -> std::shared_ptr<UserCardData> {
        for (const auto& card : parser->cards())
            if (sameOrderId(id, card->cardOrderId)) return card;
        return nullptr;
    });
}

std::vector<DeckData> DeckParser::_convertToUserCardWithAllCards(const Cards& ownedCards,
                                                                 const std::vector<DeckData>& decks,
                                                                 std::vector<DeckData>* previous) {
    return resolve(decks, previous, [&](const Json& id) -> std::shared_ptr<UserCardData> {
        for (const auto& card : ownedCards)
            if (sameOrderId(id, card->cardOrderId)) return card;
        return nullptr;
    });
}

DeckParser::Cards DeckParser::_convertToUserCardWithAllCardsBySingleDeck(const Cards& ownedCards, const Cards& content,
                                                                         Cards* previous) {
    if (previous && !previous->empty()) previous->clear();
    Cards out;
    for (const auto& wanted : content) {
        if (!wanted) continue;
        for (const auto& card : ownedCards) {
            // Compares the plain numbers, without the 32-bit wrap of sameOrderId: 4294967297 and 1
            // differ here. An unset NaN id matches nothing.
            if (card && card->cardOrderId == wanted->cardOrderId) {
                out.push_back(card);
                break;
            }
        }
    }
    return out;
}

}  // namespace zentrove
