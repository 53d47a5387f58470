#pragma once
#include <functional>

namespace zentrove {

class BattleCardView;

// Breaks a card: it fades on the GPU layer, then leaves its row hidden
// (brought back by the screen's own resets). The fade follows the battle speed.
class SBombCard {
public:
    static constexpr double FADE_SECONDS = 0.4;
    // Calls onComplete once, when the card is out; at once without a card.
    static void bomb(BattleCardView* battleCardView, std::function<void()> onComplete = nullptr);
};

}  // namespace zentrove
