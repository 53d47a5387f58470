/*
 * Steers round 1 towards card 1 with all remaining soldiers and later rounds towards a card with
 * none. The click handlers read the round through StoryTurn::now() rather than keeping their own
 * copy. The round-1 intro and the skill hint wait for a tap and go on in their callback; the
 * others only point.
 */
#include "game/ui/battle/newLevelGuide/level4/BattleGuideView.h"

#include "game/ui/battle/newLevelGuide/StoryTurn.h"

namespace zentrove::newLevelGuide::level4 {

namespace {
constexpr int FRAME_ROUND1_CARD = 34, FRAME_CARD1 = 35, FRAME_CARD2 = 37, FRAME_SKILL = 36;
constexpr int FRAME_START = 2, FRAME_SOLDIER = 15;
constexpr int VOICE_ROUND1 = 11, VOICE_SKILL = 13, VOICE_ROUND2 = 14;
}  // namespace

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

void BattleGuideView::lockMyCardRound1() {
    GuideController::playGuideSound(VOICE_ROUND1);
    showClickGuide(FRAME_ROUND1_CARD, [this] {
        hideGuide();
        showGuide(FRAME_CARD1);
    });
}

void BattleGuideView::lockMyCardRound2() {
    // This one is heard from its very start.
    GuideController::playGuideSound(VOICE_ROUND2, 0);
    // The hint points at card 2, though _onClickMyCard takes any card the base view accepts after
    // round 1.
    showGuide(FRAME_CARD2);
}

void BattleGuideView::pointStartButton() { showGuide(FRAME_START); }

void BattleGuideView::pointSoldier() { showGuide(FRAME_SOLDIER); }

void BattleGuideView::showSkillGuide(std::function<void()> callback) {
    GuideController::playGuideSound(VOICE_SKILL);
    showClickGuide(FRAME_SKILL, [this, callback = std::move(callback)] {
        hideGuide();
        // Lets SkillGuideController play the operation it held back, once the hint no longer
        // covers the screen.
        if (callback) callback();
    });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    const auto turn = StoryTurn::now();
    if (turn.first) {
        // Only card 1 may be played: any other tap is not even heard.
        if (_myCardViewList.empty() || view != _myCardViewList[0].get()) return false;
        if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
        if (allSoldiersChosen()) pointStartButton();
        else pointSoldier();
        return true;
    }
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    // No soldiers are wanted after round 1, so the soldier hint is left out.
    pointStartButton();
    return true;
}

void BattleGuideView::_onClickStartFightButton(platform::Event* event) {
    const auto turn = StoryTurn::now();
    // Round 1 with 5 soldiers left refuses 4; later rounds refuse 1 and let 0 through.
    if (turn.first ? !allSoldiersChosen() : choosedSoliderNum() > 0) return;
    BattleGuideBaseView::_onClickStartFightButton(event);
}

void BattleGuideView::_onClickCloseChooseNumButton(platform::Event* event) {
    BattleGuideBaseView::_onClickCloseChooseNumButton(event);
    const auto turn = StoryTurn::now();
    if (turn.round) showGuide(turn.first ? FRAME_CARD1 : FRAME_CARD2);
}

void BattleGuideView::_startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) {
    hideGuide();
    BattleGuideBaseView::_startFightRequest(soldierNum, cardIndex, abuse, inspire);
}

}  // namespace zentrove::newLevelGuide::level4
