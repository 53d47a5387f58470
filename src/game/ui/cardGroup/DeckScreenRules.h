#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove {

namespace platform::display {
class TextField;
}

// What the deck overview and the deck editor show alike: the minimum deck
// size, the empty slots that pad a deck, the deck-switch list, and the count
// and cost labels. One copy, so the two screens can never disagree.
class DeckScreenRules {
public:
    static constexpr int MAX_DECKS = 4;
    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr uint32_t RED = 0xFF0000;
    static constexpr uint32_t YELLOW = 0xFFFF00;
    static constexpr double VIP_TAG_SIZE = 14;

    // 8 once eight-card decks are unlocked, else 2.
    static int minDeckSize();

    // {showEmpty: true}: a slot a deck grid draws empty; not a card.
    static Json emptySlot();
    // An item is an empty slot exactly when it has a showEmpty field.
    static bool isEmptySlot(const Json& item);
    // Appends empty slots until the list holds minSize items; the number appended.
    static int padWithEmptySlots(Json& content, int minSize);

    // Four option items of type SSLIST_DECK with deckId 1 to 4 and the texts
    // of SSLIST_DECK_1 to _4; the first is marked.
    static std::shared_ptr<Json> deckSwitchList();
    // Marks the entry of that deck id and unmarks the others.
    static void markDeck(Json& list, int deckId);
    // The deckId of the first marked entry; 0 when none is marked.
    static int currentDeckId(const Json& list);
    // The index of the first marked entry; -1 when none is marked.
    static int markedPosition(const Json& list);
    // The text of a deck's entry ("SSLIST_DECK_n"); empty outside 1 to 4.
    static std::string deckName(int deckId);

    // The player's VIP level (0 without one), level, VIP cost reduction and cost limit.
    static int vipLevel();
    static int playerLevel();
    static int costReduction();
    static int costLimit();
    // The cost a deck shows: its cards' level sum less the reduction, never below 0.
    static int shownCost(int levelSum, int reduction) { return std::max(levelSum - reduction, 0); }

    // The real-card count, red when deck editing is unlocked and it is below the minimum.
    static void drawCount(platform::display::TextField& label, int count, int minSize);
    // "c / L", or with a VIP reduction "c (VIPv) / L" with the tag yellow and
    // smaller; c in red when it exceeds L. The label grows from its left edge.
    static void drawCost(platform::display::TextField& label, int cost, int vip, int reduction, int limit);
};

}  // namespace zentrove
