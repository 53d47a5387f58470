/*
 * Declares a screen whose steps start from two sides: its public methods open the turn and explain
 * the strength count, and the overridden clicks handle the choice between them.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level1 {

// Level 0-1-0: choose a card, start the fight with any count; at each round end what the strength count means.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level1.BattleGuideView"; }

    static constexpr int FRAME_FIRST_CARD = 1, FRAME_START = 2, FRAME_LEADERSHIP = 3, FRAME_STRENGTH = 4;
    static constexpr int DRAMA_TURN = 467, DRAMA_LEADERSHIP = 468, DRAMA_LEADERSHIP_AFTER = 469, DRAMA_STRENGTH = 470;

    void lockMyCardRound1();
    // `callback` runs after the tap, not at the drama's end; the round-end replay waits for it.
    void showStrengthGuide(std::function<void()> callback) override;
    bool hasShowLeadershipGuide() const { return _hasShowLeadershipGuide; }

protected:
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;

private:
    // Turns true with the first accepted card and stays so, which makes the leadership steps come
    // once per view.
    bool _hasShowLeadershipGuide = false;
};

}  // namespace zentrove::beforeguide::level1
