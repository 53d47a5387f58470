/*
 * Reads the current duel's round afresh at each call; without a duel or a round, round is null and
 * first is false.
 */
#include "game/ui/battle/newLevelGuide/StoryTurn.h"

#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::newLevelGuide {

StoryTurn StoryTurn::now() {
    StoryTurn turn;
    auto duel = CDataModuleDuel::current();
    turn.round = duel ? duel->getCurrentRound() : nullptr;
    turn.first = turn.round && turn.round->roundNum() == 1;
    return turn;
}

}  // namespace zentrove::newLevelGuide
