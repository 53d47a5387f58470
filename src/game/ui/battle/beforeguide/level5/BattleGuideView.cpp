/*
 * Plays a drama at the start of choosing and points at a card once it ends, then lets the player's
 * own taps move the pointer on. StoryTurn tells the tap handlers whether the first round is on,
 * which decides both the cards that may be tapped and the frame to point at.
 */
#include "game/ui/battle/beforeguide/level5/BattleGuideView.h"

#include <utility>

#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"
#include "game/ui/battle/newLevelGuide/StoryTurn.h"

namespace zentrove::beforeguide::level5 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

std::shared_ptr<PlayerPanel> BattleGuideView::newPlayerPanel(const std::string& className,
                                                             const std::string& gpuClassName) {
    return std::make_shared<GuidePlayerPanel>(className, gpuClassName);
}

void BattleGuideView::lockMyCardRound1() {
    playDrama(DRAMA_ROUND1, [this] { pointGuide(FRAME_ROUND1_CARD); });
}

void BattleGuideView::lockMyCardRound2() {
    playDrama(DRAMA_LATER, [this] { pointGuide(FRAME_LATER_CARD); });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    // Round 1's card is dictated: a tap on another one is not even heard, whoever's turn it is.
    if (newLevelGuide::StoryTurn::now().first && (_myCardViewList.empty() || view != _myCardViewList[0].get()))
        return false;
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    pointGuide(FRAME_START);
    return true;
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    const auto turn = newLevelGuide::StoryTurn::now();
    // A zero round shows no pointer. Otherwise the first round returns to frame 51 and a later one
    // to frame 52, the same frames the two lock methods use.
    if (turn.round) pointGuide(turn.first ? FRAME_ROUND1_CARD : FRAME_LATER_CARD);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    // Hidden before the base sends the fight on, so the pointer does not stay over it.
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::beforeguide::level5
