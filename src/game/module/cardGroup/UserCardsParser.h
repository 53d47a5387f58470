#pragma once
#include <memory>
#include <vector>

#include "game/module/cardGroup/UserCardData.h"
#include "platform/Json.h"

namespace zentrove {

// Turns the reply of "main.cardHandler.getAllCards" into owned-card records.
// Records accumulate across calls: use a new parser for each reply.
class UserCardsParser {
public:
    using List = std::vector<std::shared_ptr<UserCardData>>;

    // The records kept so far, one per item of reply.allcards that could be
    // filled; none when that leaves the list empty or the reply has no card list.
    const List* initWithData(const Json& reply, bool wantTypeForms = false);
    // The first kept record with that card order id; none when there is none.
    std::shared_ptr<UserCardData> selectUserCardDataByOrderId(double orderId) const;
    const List& cards() const { return _cards; }

private:
    List _cards;
};

}  // namespace zentrove
