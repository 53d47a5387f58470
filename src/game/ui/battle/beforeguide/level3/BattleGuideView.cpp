/*
 * Lets the start click through only with the full count chosen. Otherwise it plays a drama with no
 * follow-up step, and the click ends there.
 */
#include "game/ui/battle/beforeguide/level3/BattleGuideView.h"

#include <utility>

namespace zentrove::beforeguide::level3 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    if (!allSoldiersChosen()) {
        // The panel stays open for another count.
        playDrama(DRAMA_TOO_FEW);
        return;
    }
    BattleGuideBaseView::_onClickStartFightButton(event);
}

}  // namespace zentrove::beforeguide::level3
