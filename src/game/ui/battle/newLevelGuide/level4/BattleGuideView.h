#pragma once
#include <functional>
#include <memory>

#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

namespace zentrove::newLevelGuide::level4 {

// Level 1-4-1: round 1 is played with card 1 and all remaining soldiers, later rounds with any card and none; the
// round-1 end explains the first life-limit skill.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "newLevelGuide.level4.BattleGuideView"; }

    void lockMyCardRound1();
    void lockMyCardRound2();
    void pointStartButton();
    void pointSoldier();
    void showSkillGuide(std::function<void()> callback) override;

protected:
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickStartFightButton(platform::Event* event) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
};

}  // namespace zentrove::newLevelGuide::level4
