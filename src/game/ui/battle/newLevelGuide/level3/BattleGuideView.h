#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

namespace zentrove::newLevelGuide::level3 {

// Level 1-3-1: round 1 is played with card 2 and no soldiers (the slider greyed), later rounds with any card and
// all remaining soldiers.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "newLevelGuide.level3.BattleGuideView"; }

    void lockMyCardRound1();
    void lockMyCardRound2();
    void pointStartButton();
    void pointSoldier();
    // The choose panel's soldier slider on (later rounds) or greyed and off (round 1).
    void enableSoldierSlider(bool enable);

protected:
    void _initView() override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickStartFightButton(platform::Event* event) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
};

}  // namespace zentrove::newLevelGuide::level3
