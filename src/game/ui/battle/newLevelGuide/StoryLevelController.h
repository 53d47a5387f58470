#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {
class Round;
}

namespace zentrove::newLevelGuide {

// What every story level's script hears: the start of a choice and a change of the chosen count, both only on
// the player's turn of a running round and only while its screen lives.
class StoryLevelController : public LevelGuideController {
public:
    void initialize(const std::shared_ptr<BattleView>& view) override;
    void dispose() override;
    // Whether the bus is heard (between initialize and dispose).
    bool listening() const { return _listening; }

protected:
    // The player's turn of `round` has come (again).
    virtual void onStartChoose(Round& round) = 0;
    // The chosen count changed to `count` on the player's turn.
    virtual void onSoldierNumChanged(Round& round, int count) = 0;

private:
    // The current round when it is the player's turn and the screen still lives.
    std::shared_ptr<Round> myTurn() const;

    platform::Subscriptions _bus;
    bool _listening = false;
};

}  // namespace zentrove::newLevelGuide
