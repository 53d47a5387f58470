#pragma once
#include <memory>

namespace zentrove {
class Round;
}

namespace zentrove::newLevelGuide {

// The duel's current round whoever's turn it is: the tutorial scripts lock round 1 apart from later rounds, and
// their choose-panel buttons act whenever a round exists.
struct StoryTurn {
    std::shared_ptr<Round> round;  // null: no round yet (or no duel)
    bool first = false;            // the round exists and is round 1

    static StoryTurn now();
};

}  // namespace zentrove::newLevelGuide
