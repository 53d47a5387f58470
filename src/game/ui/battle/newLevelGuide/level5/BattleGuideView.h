#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

namespace zentrove::newLevelGuide::level5 {

// Level 1-5-1: every round is played with any card and exactly three soldiers; the first card taken in the battle
// explains the elements first.
class BattleGuideView : public BattleGuideBaseView {
public:
    static constexpr int SOLDIERS = 3;

    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "newLevelGuide.level5.BattleGuideView"; }

    void lockMyCardRound1();
    void lockMyCardRound2();
    void pointStartButton();
    void pointSoldier();
    void pointSoldierHalf();
    bool hasShowElementalGuide() const { return _hasShowElementalGuide; }

protected:
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickStartFightButton(platform::Event* event) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;

private:
    bool _hasShowElementalGuide = false;
};

}  // namespace zentrove::newLevelGuide::level5
