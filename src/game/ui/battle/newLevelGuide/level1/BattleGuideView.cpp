/*
 * Plays the hints of the first level in step with what the player does: an accepted card tap moves
 * the hint from the card to the soldiers or the start button. The overrides leave the real
 * handling to the base class and add the hint around it. Two flags keep the longer explanations to
 * one showing per view, and the hint is taken down before the fight request goes out.
 */
#include "game/ui/battle/newLevelGuide/level1/BattleGuideView.h"

#include <utility>

#include "game/module/umeng/UmengameManager.h"

namespace zentrove::newLevelGuide::level1 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::_initView() {
    BattleGuideBaseView::_initView();
    hideBigCardSkillTip();
}

void BattleGuideView::lockMyCardRound1() {
    GuideController::playGuideSound(1);
    showGuide(FRAME_FIRST_CARD);
}

void BattleGuideView::pointSoldier() { showGuide(FRAME_SOLDIER); }

void BattleGuideView::pointStartButton() { showGuide(FRAME_START_BUTTON); }

void BattleGuideView::showStartFightGuide() {
    UmengameManager::Event("EVENT_BEGIN_1_SOLDIER");
    // The explanation card is shown once; later calls go straight to the start button.
    if (_hasShowStartFightGuide) {
        pointStartButton();
        return;
    }
    _hasShowStartFightGuide = true;
    hideGuide();
    GuideController::playGuideSound(3);
    showClickGuide(FRAME_START_FIGHT_CARD, [this] { pointStartButton(); });
}

void BattleGuideView::showStrengthGuide(std::function<void()> callback) {
    UmengameManager::Event("EVENT_BEGIN_1_ZHANDOULI");
    GuideController::playGuideSound(4);
    showClickGuide(FRAME_STRENGTH_CARD, [this, callback = std::move(callback)] {
        hideGuide();
        // The replay waits for this callback, so it runs once the hint is gone; an empty one is
        // skipped.
        if (callback) callback();
    });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    hideBigCardSkillTip();
    UmengameManager::Event("EVENT_BEGIN_1_CARD");
    if (!_hasShowSoldierGuide) {
        _hasShowSoldierGuide = true;
        hideGuide();
        GuideController::playGuideSound(2);
    }
    // With no soldier left there is nothing to slide: the next step is the fight.
    if (allSoldiersChosen()) pointStartButton();
    else pointSoldier();
    return true;
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    if (myTurnRound()) showGuide(FRAME_FIRST_CARD);
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    // A tap is ignored until all remaining soldiers are committed: with 5 left and 4 chosen
    // nothing happens.
    if (!allSoldiersChosen()) return;
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    UmengameManager::Event("EVENT_BEGIN_1_FIGHT");
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::newLevelGuide::level1
