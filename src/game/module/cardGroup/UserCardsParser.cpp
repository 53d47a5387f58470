/*
 * Builds a record from each item of a card list reply, keeps those that came out parsed, and finds
 * kept ones by order id.
 */
#include "game/module/cardGroup/UserCardsParser.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

const UserCardsParser::List* UserCardsParser::initWithData(const Json& reply, bool wantTypeForms) {
    if (!reply.is_object() || !reply.contains("allcards") || !reply["allcards"].is_array()) {
        CToolLog::o().warn("UserCardsParser: a card list reply without \"allcards\"");
        return nullptr;
    }
    for (const auto& item : reply["allcards"]) {
        auto card = std::make_shared<UserCardData>(item, wantTypeForms);
        if (card->isParsed) _cards.push_back(std::move(card));
    }
    // Points at the parser's own list, so it must not outlive the parser, and a later call appends
    // to the same list.
    return _cards.empty() ? nullptr : &_cards;
}

std::shared_ptr<UserCardData> UserCardsParser::selectUserCardDataByOrderId(double orderId) const {
    for (const auto& card : _cards)
        if (card->cardOrderId == orderId) return card;
    return nullptr;
}

}  // namespace zentrove
