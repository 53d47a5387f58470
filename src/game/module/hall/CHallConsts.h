#pragma once
#include <optional>

#include "game/ui/battle/object/CBattleConsts.h"

namespace zentrove {

// The hall types (the parameter of matchmaking) and what each one fixes:
// the queue's join and leave routes and the battle type of its duels.
class CHallConsts {
public:
    static constexpr int Type_Free = 1;
    static constexpr int Type_Ladder = 2;
    static constexpr int Type_Arena = 3;

    static constexpr const char* BUNDLE = "hall.bundle";

    struct Queue {
        const char* joinRoute;
        const char* leaveRoute;
        int battleType;
    };

    // None for a number that names no hall type.
    static constexpr std::optional<Queue> queueOf(int type) {
        switch (type) {
            case Type_Free:
                return Queue{"hall.hallHandler.joinFreeBattle", "hall.hallHandler.leaveFreeBattle",
                             CBattleConsts::Battle_Type::Free};
            case Type_Ladder:
                return Queue{"hall.hallHandler.joinLadderBattle", "hall.hallHandler.leaveLadderBattle",
                             CBattleConsts::Battle_Type::Ladder};
            case Type_Arena:
                return Queue{"hall.hallHandler.joinArenaBattle", "hall.hallHandler.leaveArenaBattle",
                             CBattleConsts::Battle_Type::Arena};
            default: return std::nullopt;
        }
    }
};

}  // namespace zentrove
