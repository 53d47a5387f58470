#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "game/ui/battle/controller/SkillAnimationController.h"

namespace zentrove::beforeguide {

class BattleGuideBaseView;

// The round-end player of every training battle: plays each operation as the ordinary player does, but lets the
// level's script step in at the strength count (0-1-0, 0-2-0), before the first attack on a player of a round
// end (0-4-0) and after the life changes of round 1 (0-5-0).
class SkillGuideController : public SkillAnimationController {
public:
    static constexpr int TYPE_ATTACK = 28;
    static constexpr double LIFE_DRAMA_DELAY_MS = 1000;
    static constexpr int LIFE_DRAMA = 484;

    explicit SkillGuideController(BattleView* battleView);
    ~SkillGuideController() override;

    void end() override;

    // Whether the power guide has run in this round end.
    bool guided() const { return _guided; }

protected:
    void _showTriggerAnimation(Json& opp) override;
    void _showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) override;
    void _onBattleSkillPlayEnd(platform::Event* event = nullptr) override;

private:
    BattleGuideBaseView* view() const;
    static int roundNum();

    std::string _level;
    bool _guided = false;
    // The operation whose life drama is on its way or shown; -1 when none.
    int _lifeDramaAt = -1;
    std::shared_ptr<ParamRef::Callback> _dramaDone;
};

}  // namespace zentrove::beforeguide
