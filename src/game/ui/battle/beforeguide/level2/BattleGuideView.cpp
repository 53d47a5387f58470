/*
 * Leads the player to choose all remaining soldiers before the fight can start. The chosen count
 * decides whether the pointer shows the soldier frame or the start frame, both after a card click
 * and after a change of count. Two flags let the soldier and start dramas play once; later the
 * same paths only move the pointer.
 */
#include "game/ui/battle/beforeguide/level2/BattleGuideView.h"

#include <utility>

namespace zentrove::beforeguide::level2 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::lockMyCardRound1() {
    playDrama(DRAMA_TURN, [this] { pointGuide(FRAME_FIRST_CARD); });
}

void BattleGuideView::showStartFightGuide() {
    if (_hasShowStartFightGuide) {
        pointStartButton();
        return;
    }
    // Set before the drama, so a full count reported again while it plays only points at the
    // start.
    _hasShowStartFightGuide = true;
    hideGuide();
    playDrama(DRAMA_START_FIGHT, [this] { tapGuide(FRAME_START_FIGHT, [this] { pointStartButton(); }); });
}

void BattleGuideView::showStrengthGuide(std::function<void()> callback) {
    playDrama(DRAMA_STRENGTH, [this, callback = std::move(callback)] {
        tapGuide(FRAME_STRENGTH, [this, callback] {
            hideGuide();
            if (callback) callback();
        });
    });
}

void BattleGuideView::onSoldierNumChanged(int count) {
    if (count >= _remainSoliderNum) {
        // Never more than remain; the change back comes here again and takes the step.
        if (count > _remainSoliderNum && choosedSoliderNum() != _remainSoliderNum) {
            // With 5 remaining and a count of 7, this sets 5 and returns; the change to 5 then
            // shows the start step. If 5 is already chosen, no further change is awaited and the
            // step is taken at once.
            setChoosedSoliderNum(_remainSoliderNum);
            return;
        }
        showStartFightGuide();
        return;
    }
    pointSoldier();
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    if (!_hasShowSoldierGuide) {
        _hasShowSoldierGuide = true;
        hideGuide();
        playDrama(DRAMA_SOLDIER, [this] { pointSoldier(); });
        return true;
    }
    // The count may already be full when a card is chosen again, so it picks the pointer.
    if (allSoldiersChosen()) pointStartButton();
    else pointSoldier();
    return true;
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    if (myTurnRound()) pointGuide(FRAME_FIRST_CARD);
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    // Fewer than all: refused without a word, the pointer stays.
    if (!allSoldiersChosen()) return;
    hideGuide();
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::beforeguide::level2
