/*
 * Builds owned card records for list tests from a short row of numbers, with fixed values for the
 * remaining fields.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/module/cardGroup/UserCardData.h"

// Owned cards made from the few stats the card-list orders and filters read.
namespace zentrove::test {

// Rows are filled by position, so the order of the fields matters: {4, 2041, 1, 1, 9} sets
// leadership to 9.
struct Stats {
    int orderId;
    int cardId;
    int level = 1, rarity = 1, leadership = 1, power = 100, groupid = 1, elementalid = 1;
};

// The item carries its own stats, so the record keeps them even where the card table has other
// values for that id.
inline std::shared_ptr<UserCardData> owned(const Stats& s) {
    return std::make_shared<UserCardData>(Json{{"uid", 7},
                                               {"cardorderid", s.orderId},
                                               {"cardid", s.cardId},
                                               {"exp", 0},
                                               {"level", s.level},
                                               {"rarity", s.rarity},
                                               {"leadership", s.leadership},
                                               {"power", s.power},
                                               {"groupid", s.groupid},
                                               {"elementalid", s.elementalid},
                                               {"awaken", 0}});
}

}  // namespace zentrove::test
