#pragma once

namespace zentrove {

// The server's feature switch, set once per login before role initialisation.
class BreakFruitManager {
public:
    // The server allows the features the switch gates.
    static inline bool isValid = false;
    // The player has already reviewed the game.
    static inline bool hasCommented = false;
};

}  // namespace zentrove
