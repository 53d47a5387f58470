/*
 * Applies two different rules to a turn: in round 1 only card 2 with no soldiers, later any card
 * with all remaining soldiers. The click handlers ask StoryTurn::now() which rule holds, so no
 * round state is kept here. Card tap, start button and closed panel must agree on that rule, or
 * the hint would point at something the handlers refuse.
 */
#include "game/ui/battle/newLevelGuide/level3/BattleGuideView.h"

#include "engine/ui/func/CInteractiveObjUtils.h"
#include "game/ui/battle/newLevelGuide/StoryTurn.h"
#include "platform/display/MovieClip.h"

namespace zentrove::newLevelGuide::level3 {

namespace {
constexpr int FRAME_CARD2 = 22, FRAME_CARD1 = 21, FRAME_START = 2, FRAME_SOLDIER = 15;
constexpr int VOICE_ROUND1 = 8, VOICE_ROUND2 = 10;
}  // namespace

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::_initView() {
    BattleGuideBaseView::_initView();
    // The skill text would talk about what this level does not teach yet.
    hideBigCardSkillTip();
}

void BattleGuideView::lockMyCardRound1() {
    GuideController::playGuideSound(VOICE_ROUND1);
    showGuide(FRAME_CARD2);
}

void BattleGuideView::lockMyCardRound2() {
    GuideController::playGuideSound(VOICE_ROUND2);
    // The hint points at card 1, but _onClickMyCard takes any card the base view accepts in these
    // rounds.
    showGuide(FRAME_CARD1);
}

void BattleGuideView::pointStartButton() { showGuide(FRAME_START); }

void BattleGuideView::pointSoldier() { showGuide(FRAME_SOLDIER); }

void BattleGuideView::enableSoldierSlider(bool enable) {
    if (_soldierSliderButton) CInteractiveObjUtils::setGreyAndDisable(*_soldierSliderButton, enable);
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    const auto turn = StoryTurn::now();
    if (turn.first) {
        // Only card 2 may be played: any other tap is not even heard.
        if (_myCardViewList.size() < 2 || view != _myCardViewList[1].get()) return false;
        if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
        enableSoldierSlider(false);
        // The count has to stay 0 in this round, so the soldier hint is skipped.
        pointStartButton();
        return true;
    }
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    enableSoldierSlider(true);
    if (allSoldiersChosen()) pointStartButton();
    else pointSoldier();
    return true;
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    const auto turn = StoryTurn::now();
    // Round 1 refuses any count above 0; a later round with 5 soldiers left refuses 4 and lets 5
    // through. Without a round, first is false and the later rule applies.
    if (turn.first ? choosedSoliderNum() > 0 : !allSoldiersChosen()) return;
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    const auto turn = StoryTurn::now();
    if (turn.round) showGuide(turn.first ? FRAME_CARD2 : FRAME_CARD1);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::newLevelGuide::level3
