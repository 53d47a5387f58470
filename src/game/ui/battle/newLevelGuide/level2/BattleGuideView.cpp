/*
 * Guides the choice of card and soldiers and explains attack power at the round end. Unlike the
 * plain pointing hints, the intro and power hints wait for a tap and take their next step in the
 * callback. The click overrides leave the real handling to the base class and only choose the next
 * hint or refuse an early start.
 */
#include "game/ui/battle/newLevelGuide/level2/BattleGuideView.h"

#include <utility>

#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"

namespace zentrove::newLevelGuide::level2 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::_initView() {
    BattleGuideBaseView::_initView();
    hideBigCardSkillTip();
}

std::shared_ptr<PlayerPanel> BattleGuideView::newPlayerPanel(const std::string& className,
                                                             const std::string& gpuClassName) {
    return std::make_shared<beforeguide::GuidePlayerPanel>(className, gpuClassName);
}

void BattleGuideView::lockMyCardRound1() {
    GuideController::playGuideSound(5);
    showClickGuide(FRAME_INTRO_CARD, [this] {
        hideGuide();
        GuideController::playGuideSound(6);
        showGuide(FRAME_FIRST_CARD);
    });
}

void BattleGuideView::pointSoldier() { showGuide(FRAME_SOLDIER); }

void BattleGuideView::pointStartButton() { showGuide(FRAME_START_BUTTON); }

void BattleGuideView::showPowerGuide(std::function<void()> callback) {
    GuideController::playGuideSound(7);
    showClickGuide(FRAME_POWER_CARD, [this, callback = std::move(callback)] {
        hideGuide();
        // Resumes the replay that SkillGuideController stopped for this hint; without the call it
        // would stand still.
        if (callback) callback();
    });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    hideBigCardSkillTip();
    if (allSoldiersChosen()) pointStartButton();
    else pointSoldier();
    return true;
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    // The panel was closed without a fight, so on the player's turn the hint goes back to the
    // card.
    if (myTurnRound()) showGuide(FRAME_FIRST_CARD);
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    if (!allSoldiersChosen()) return;
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    // The hint goes first, so it does not stay over the fight.
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::newLevelGuide::level2
