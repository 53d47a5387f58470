/*
 * Links dramas, hint frames and taps into the steps of the first training level. The end of each
 * drama shows the next frame, and a new drama drops the callback of the one before, so only the
 * step started last goes on. The strength guide hands control back to its caller after the tap.
 */
#include "game/ui/battle/beforeguide/level1/BattleGuideView.h"

#include <utility>

namespace zentrove::beforeguide::level1 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::lockMyCardRound1() {
    playDrama(DRAMA_TURN, [this] { pointGuide(FRAME_FIRST_CARD); });
}

void BattleGuideView::showStrengthGuide(std::function<void()> callback) {
    playDrama(DRAMA_STRENGTH, [this, callback = std::move(callback)] {
        tapGuide(FRAME_STRENGTH, [this, callback] {
            hideGuide();
            if (callback) callback();
        });
    });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    // A card that the base class refuses starts no step.
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    if (_hasShowLeadershipGuide) {
        pointGuide(FRAME_START);
        return true;
    }
    // Set before the drama, so a card chosen while it plays goes straight to the start frame.
    _hasShowLeadershipGuide = true;
    hideGuide();
    playDrama(DRAMA_LEADERSHIP, [this] {
        tapGuide(FRAME_LEADERSHIP, [this] {
            hideGuide();
            playDrama(DRAMA_LEADERSHIP_AFTER, [this] { pointGuide(FRAME_START); });
        });
    });
    return true;
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    if (myTurnRound()) pointGuide(FRAME_FIRST_CARD);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::beforeguide::level1
