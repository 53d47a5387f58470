#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level6 {

// Level 0-6-0, the final test: round 1 is played with the second card, and every fight with all soldiers.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level6.BattleGuideView"; }

    static constexpr int DRAMA_ROUND1 = 488, DRAMA_WRONG_CARD = 489, DRAMA_WRONG_CARD_CHOOSING = 490,
                         DRAMA_TOO_FEW = 491;

    void lockMyCardRound1();

protected:
    bool _onClickMyCard(BattleCardView* view) override;
    void _onClickStartFightButton(platform::Event* event) override;
};

}  // namespace zentrove::beforeguide::level6
