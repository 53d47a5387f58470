#pragma once
#include <memory>

#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove::battleguide {

// The round end of the first tutorial battle: the base sequence, with the
// round's operations played by the script's skill player.
class BattleGuideAnimationController : public BattleAnimationController {
public:
    using BattleAnimationController::BattleAnimationController;
    ~BattleGuideAnimationController() override;

protected:
    void _playSkillAnim() override;

private:
    // Declared first so that the subscription on it goes before it.
    std::shared_ptr<SkillAnimationController> _player;
    platform::Subscription _playerEnd;
    platform::OwnedTimers _own;
};

// Plays the first tutorial battle's round end: stops for a tap after the
// strengths are compared and before the first attack on a player.
class SkillGuideController : public SkillAnimationController {
public:
    using SkillAnimationController::SkillAnimationController;

    bool guided() const { return _guided; }

protected:
    void _showTriggerAnimation(Json& opp) override;
    void _showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) override;

    // Whether the attack explanation ran in this round end.
    bool _guided = false;
};

}  // namespace zentrove::battleguide
