/*
 * Declares a screen whose pointer follows the chosen soldier count. The level's controller calls
 * in when the player starts choosing and when the count changes, and the overridden clicks carry
 * the steps between.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level2 {

// Level 0-2-0: all remaining soldiers must go with the card; the slider is shown the first time.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level2.BattleGuideView"; }

    static constexpr int FRAME_FIRST_CARD = 1, FRAME_START = 2, FRAME_SOLDIER = 5, FRAME_STRENGTH = 21,
                         FRAME_START_FIGHT = 22;
    static constexpr int DRAMA_TURN = 472, DRAMA_SOLDIER = 473, DRAMA_START_FIGHT = 474, DRAMA_STRENGTH = 475;

    void lockMyCardRound1();
    // While automatic play runs, pointGuide hides the hint instead, so callers of these two need
    // no check of their own.
    void pointStartButton() { pointGuide(FRAME_START); }
    void pointSoldier() { pointGuide(FRAME_SOLDIER); }
    void showStartFightGuide();
    void showStrengthGuide(std::function<void()> callback) override;
    // The chosen count changed on the player's turn.
    void onSoldierNumChanged(int count);
    bool hasShowSoldierGuide() const { return _hasShowSoldierGuide; }
    bool hasShowStartFightGuide() const { return _hasShowStartFightGuide; }

protected:
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    // The click reaches the base class only when the full count is chosen.
    void _onClickStartFightButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;

private:
    // Both flags turn true when their drama starts, not when it ends.
    bool _hasShowSoldierGuide = false;
    bool _hasShowStartFightGuide = false;
};

}  // namespace zentrove::beforeguide::level2
