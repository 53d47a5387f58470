#pragma once
#include <cstdint>

#include "platform/Json.h"

namespace zentrove {

// The player-level table "playerLevelup", read afresh on every call, and the
// remembered login level.
class LevelDataManager {
public:
    static constexpr uint32_t NO_NEXT_LEVEL_EXP = 99999999;
    static constexpr int NO_LEVEL_COST = 99;
    static constexpr int NO_LEVEL_FRIENDS = 999;

    // Level 0: {exptotal: 0}; else a copy of the level's row; null when none.
    static Json GetLevelInfoByLevelID(int level);
    static uint32_t GetNextLevelExp(int level);
    static int GetCurrentLevelCost(int level);
    static int GetCurrentLevelFriends(int level);

    static void setLoginLevel(int level);
    static int getLoginLevel();
};

}  // namespace zentrove
