/*
 * Declares a battle view with two entry points for the script: the level's controller takes
 * lockMyCardRound1 when roundNum() is 1 and lockMyCardRound2 for other rounds.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level5 {

// Level 0-5-0: round 1 is played with the first card; its life losses are paused on; slow player panels.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level5.BattleGuideView"; }

    // The two card frames are used both after the opening dramas and when the number panel is
    // closed, so a change here affects both places.
    static constexpr int FRAME_START = 2, FRAME_ROUND1_CARD = 51, FRAME_LATER_CARD = 52;
    static constexpr int DRAMA_ROUND1 = 483, DRAMA_LATER = 485;

    void lockMyCardRound1();
    void lockMyCardRound2();

protected:
    std::shared_ptr<PlayerPanel> newPlayerPanel(const std::string& className, const std::string& gpuClassName) override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickCloseChooseNumButton(platform::Event* event) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
};

}  // namespace zentrove::beforeguide::level5
