/*
 * Declares a battle view that steers the player by hints: the public hint methods put one on the
 * screen, and the protected overrides hook into the base view's card, panel and start-button
 * handling to choose the next one. The flags live in the view, so a new view explains everything
 * again.
 */
#pragma once
#include <functional>
#include <string>

#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

namespace zentrove::newLevelGuide::level1 {

// Level 1-1-1: tap a card, commit every remaining soldier, start the fight; at each round end what the strength
// count means.
class BattleGuideView : public BattleGuideBaseView {
public:
    // Frames of the guide clip.
    static constexpr int FRAME_FIRST_CARD = 1;
    static constexpr int FRAME_START_FIGHT_CARD = 3;
    static constexpr int FRAME_STRENGTH_CARD = 4;
    static constexpr int FRAME_SOLDIER = 5;
    static constexpr int FRAME_START_BUTTON = 7;

    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "newLevelGuide::level1::BattleGuideView"; }

    void lockMyCardRound1();
    void pointSoldier();
    void pointStartButton();
    void showStartFightGuide();
    void showStrengthGuide(std::function<void()> callback) override;

    bool hasShowSoldierGuide() const { return _hasShowSoldierGuide; }
    bool hasShowStartFightGuide() const { return _hasShowStartFightGuide; }

protected:
    void _initView() override;
    // Returns false when the base view refuses the tap; the hint then stays as it is.
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _onClickStartFightButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;

private:
    // Set by the first accepted card tap, so voice 2 is heard once per view.
    bool _hasShowSoldierGuide = false;
    bool _hasShowStartFightGuide = false;
};

}  // namespace zentrove::newLevelGuide::level1
