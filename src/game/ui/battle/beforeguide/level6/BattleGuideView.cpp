/*
 * Leaves the player without a pointer and answers wrong moves with a drama instead: a tap or a
 * start that breaks the level's rules is stopped before the base view sees it.
 */
#include "game/ui/battle/beforeguide/level6/BattleGuideView.h"

#include <utility>

#include "game/ui/battle/newLevelGuide/StoryTurn.h"

namespace zentrove::beforeguide::level6 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::lockMyCardRound1() { playDrama(DRAMA_ROUND1); }

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    // With fewer than two cards in the list there is no permitted card, so a first-round tap is
    // refused.
    if (newLevelGuide::StoryTurn::now().first && (_myCardViewList.size() < 2 || view != _myCardViewList[1].get())) {
        // Refused with a word on why; an open panel stays as it is.
        playDrama(panelState() == Panel_State_Normal ? DRAMA_WRONG_CARD : DRAMA_WRONG_CARD_CHOOSING);
        return false;
    }
    return BattleGuideBaseView::_onClickMyCard(view);
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    if (!allSoldiersChosen()) {
        playDrama(DRAMA_TOO_FEW);
        return;
    }
    BattleGuideBaseView::_onClickStartFightButton(event);
}

}  // namespace zentrove::beforeguide::level6
