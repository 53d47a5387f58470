/*
 * Holds every round to exactly three soldiers and points at a card, the soldiers or the start
 * button accordingly. The first accepted card tap of a view shows the elements hint instead, and
 * the choice by count and round applies from the second one on. Above three the level's controller
 * sets the count back, so the start check can ask for equality.
 */
#include "game/ui/battle/newLevelGuide/level5/BattleGuideView.h"

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/newLevelGuide/StoryTurn.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove::newLevelGuide::level5 {

namespace {
constexpr int FRAME_BOTH_CARDS = 31, FRAME_CARD1 = 35, FRAME_CARD2 = 38, FRAME_ELEMENTAL = 33;
constexpr int FRAME_START = 2, FRAME_SOLDIER = 15, FRAME_SOLDIER_HALF = 6;
constexpr int VOICE_ELEMENTAL = 15;
}  // namespace

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::lockMyCardRound1() { showGuide(FRAME_BOTH_CARDS); }

void BattleGuideView::lockMyCardRound2() {
    auto first = _myCardViewList.empty() ? nullptr : _myCardViewList[0]->card();
    // An empty card list or a view without a card counts as card 1 not yet used.
    showGuide(first && first->used() ? FRAME_CARD2 : FRAME_CARD1);
}

void BattleGuideView::pointStartButton() { showGuide(FRAME_START); }

void BattleGuideView::pointSoldier() { showGuide(FRAME_SOLDIER); }

void BattleGuideView::pointSoldierHalf() { showGuide(FRAME_SOLDIER_HALF); }

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    if (!_hasShowElementalGuide) {
        // Set only after the base view took the tap, so a refused one does not use up the
        // explanation.
        _hasShowElementalGuide = true;
        GuideController::playGuideSound(VOICE_ELEMENTAL);
        showClickGuide(FRAME_ELEMENTAL, [this] {
            hideGuide();
            pointSoldierHalf();
        });
        return true;
    }
    if (choosedSoliderNum() == SOLDIERS) pointStartButton();
    else if (StoryTurn::now().first) pointSoldierHalf();
    else pointSoldier();
    return true;
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    // Both 2 and 4 are refused; only 3 goes on.
    if (choosedSoliderNum() != SOLDIERS) return;
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    const auto turn = StoryTurn::now();
    if (!turn.round) return;
    if (turn.first) lockMyCardRound1();
    else lockMyCardRound2();
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::newLevelGuide::level5
