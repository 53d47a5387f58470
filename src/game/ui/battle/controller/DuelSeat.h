#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

class BattleView;
class Round;
namespace platform::display {
class DisplayObjectContainer;
}

// What the battle's players read of the running duel: which side I am, the
// chosen cards of the current round by their target names, the battle speed.
class DuelSeat {
public:
    struct Chosen {
        std::string mine, oppo;  // target names of my and the opponent's chosen card
        int mySoldiers = 0, oppoSoldiers = 0;
    };

    // 1, 1.5 or 2.
    static double battleSpeed();
    // "card1_" when I am player 1 (or no duel is there), else "card2_".
    static std::string myCardPrefix();
    static std::string oppoCardPrefix();
    // Both chosen cards of the current round; none without the duel, its round or either choice.
    static std::optional<Chosen> chosenCards();
    // The choices of a round by the server's side names, for closing it.
    struct RoundChoices {
        bool complete = false;     // both choices are there
        std::string card1, card2;  // "card1_" + player 1's index, "card2_" + player 2's
        int player2Soldiers = 0;
    };
    static RoundChoices roundChoices(const std::shared_ptr<Round>& round);
    // The round's operation list (a copy); empty without a round.
    static Json roundOperations(const std::shared_ptr<Round>& round);
    // The current round as a parameter reference; null without one.
    static Json currentRoundRef();
    // The battle type of the running battle's parameters; 0 without them.
    static int battleType();
    // The GPU layer of the screen; none before it is set.
    static platform::display::DisplayObjectContainer* gpuLayer(BattleView& view);
};

}  // namespace zentrove
