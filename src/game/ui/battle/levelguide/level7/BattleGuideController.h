#pragma once
#include <memory>

#include "game/ui/battle/levelguide/level7/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "platform/Subscription.h"

namespace zentrove::levelguide::level7 {

// Shows the level's hint card when the player's turn of round 1 comes.
class BattleGuideController : public newLevelGuide::LevelGuideController {
public:
    static BattleGuideController& o();

    void initialize(const std::shared_ptr<BattleView>& view) override;
    void dispose() override;
    bool hearing() const { return !_listening.empty(); }

private:
    void onStartChoose();

    platform::Subscriptions _listening;
};

}  // namespace zentrove::levelguide::level7
