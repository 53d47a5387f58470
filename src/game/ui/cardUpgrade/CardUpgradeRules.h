#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/module/cardGroup/DeckData.h"
#include "game/module/cardGroup/UserCardData.h"
#include "platform/Json.h"

namespace zentrove {

// The arithmetic of levelling a card, apart from the screens: which owned cards may be eaten, what each
// brings, what the selection previews and costs, and how the list tools order and pick the rows. Rows are
// card-table rows (with "cardmaxlevel" and "needexp") carrying "exp", "isSelected" and "cardorderid".
class CardUpgradeRules {
public:
    using List = std::vector<std::shared_ptr<UserCardData>>;

    static constexpr int CARD_TYPE_HERO = 101;
    static constexpr double LEVELUP_EXP_GAIN_RATIO = 1;
    static constexpr int RARITY_CARD_LEVEL = 3;

    // The owned cards that may feed `card`: no hero card, no VIP card, none standing in any deck, not the card
    // itself; for the awakening only those of the card's faction and rarity. Owned order is kept.
    static List materials(const UserCardData& card, const List& owned, const std::vector<DeckData>& decks, bool awaken);

    // A shown row of a material: its card id's table row with the owned copy's exp and order id; an unknown
    // card id gives null.
    static Json rowOf(const UserCardData& material, bool selected = false);

    // The exp the material of this row brings (an exp card, group 0: its "xdata" expAdd alone).
    static uint32_t materialExp(const Json& row);

    struct Step {
        uint32_t needexp = 0;
        int cardid = 0;
    };
    struct Preview {
        int cardid = 0;
        int level = 0;
        uint32_t exp = 0;     // the exp within the previewed level
        uint32_t barMax = 0;  // the exp that level needs (the last requirement at the cap)
        std::vector<Step> overUpgrade;
    };
    // Walks the level chain from (cardid, level, exp) with expAdd eaten, up to maxLevel. With trueUpdate a card
    // standing at its cap shows a full bar of its last requirement.
    static Preview preview(int cardid, int level, uint32_t exp, uint32_t expAdd, int maxLevel, bool trueUpdate = false);
    // Whether exp + expAdd takes the card to maxLevel.
    static bool isExpFull(int cardid, int level, uint32_t exp, uint32_t expAdd, int maxLevel);
    static uint32_t coinCost(uint32_t expAdd, double coinCoeff);

    // The order ids the auto-pick chooses among the rows, given what is already eaten and whether a total
    // is full: cheapest first, the first copy of every card type kept, no exp, precious, levelled, awakened
    // or exp cards.
    static std::vector<int64_t> autoPick(const std::vector<Json>& rows, uint32_t expAdd,
                                         const std::function<bool(uint32_t)>& isFull);

    // Sorts rows by the key (descending or not) and then by card type ascending, every key as a number.
    static void sortRows(std::vector<Json>& rows, const std::string& key, bool descending);
    // The first key and order of a sort entry's type id; false for an id with none.
    static bool sortKeyOf(int sortType, std::string& key, bool& descending);

    // Whole-number reads of a row's field (text or number); 0 when absent.
    static int64_t num(const Json& row, const char* key);
};

}  // namespace zentrove
