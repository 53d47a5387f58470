/*
 * Declares a battle view whose script steps are started from outside, while its protected
 * overrides hook into the player's taps to keep the guide in step with them.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level4 {

// Level 0-4-0: what a card's power does when it first strikes the other player; slow player panels.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level4.BattleGuideView"; }

    static constexpr int FRAME_FIRST_CARD = 1, FRAME_START = 2, FRAME_TURN = 41, FRAME_POWER = 42;
    static constexpr int DRAMA_TURN = 479, DRAMA_TURN_AFTER = 480, DRAMA_POWER = 481;

    // The level's controller calls this from onStartChoose without looking at the round's number,
    // so the turn drama is not tied to round 1 by the code.
    void lockMyCardRound1();
    void showPowerGuide(std::function<void()> callback) override;

protected:
    std::shared_ptr<PlayerPanel> newPlayerPanel(const std::string& className, const std::string& gpuClassName) override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
};

}  // namespace zentrove::beforeguide::level4
