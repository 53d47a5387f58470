#pragma once

namespace zentrove {

// The server's feature switch: whether the features it gates (notice board,
// invite codes, share and review missions, ...) are allowed, and whether the
// player has reviewed the game already. Both false at start.
class BreakFruitManager {
public:
    static bool isValid() { return _isValid; }
    static void setIsValid(bool v) { _isValid = v; }
    static bool hasCommented() { return _hasCommented; }
    static void setHasCommented(bool v) { _hasCommented = v; }

private:
    static inline bool _isValid = false;
    static inline bool _hasCommented = false;
};

}  // namespace zentrove
