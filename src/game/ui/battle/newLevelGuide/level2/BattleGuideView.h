#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

namespace zentrove::newLevelGuide::level2 {

// Level 1-2-1: the choice once more, and at the round end what the power of an attack means; both panels count
// life changes slowly.
class BattleGuideView : public BattleGuideBaseView {
public:
    static constexpr int FRAME_START_BUTTON = 2;
    static constexpr int FRAME_INTRO_CARD = 11;
    static constexpr int FRAME_POWER_CARD = 13;
    static constexpr int FRAME_FIRST_CARD = 14;
    static constexpr int FRAME_SOLDIER = 15;

    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "newLevelGuide::level2::BattleGuideView"; }

    void lockMyCardRound1();
    void pointSoldier();
    void pointStartButton();
    void showPowerGuide(std::function<void()> callback) override;

protected:
    void _initView() override;
    std::shared_ptr<PlayerPanel> newPlayerPanel(const std::string& className, const std::string& gpuClassName) override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _onClickStartFightButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
};

}  // namespace zentrove::newLevelGuide::level2
