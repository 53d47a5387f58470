/*
 * Chains dramas, tap guides and pointers through completion callbacks, so each step of the script
 * starts when the one before it reports back. The overrides for the card tap, the closed number
 * panel and the fight request move or hide the pointer around the base view's own handling.
 */
#include "game/ui/battle/beforeguide/level4/BattleGuideView.h"

#include <utility>

#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"

namespace zentrove::beforeguide::level4 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleGuideBaseView(std::move(clip)) {}

std::shared_ptr<PlayerPanel> BattleGuideView::newPlayerPanel(const std::string& className,
                                                             const std::string& gpuClassName) {
    return std::make_shared<GuidePlayerPanel>(className, gpuClassName);
}

void BattleGuideView::lockMyCardRound1() {
    playDrama(DRAMA_TURN, [this] {
        tapGuide(FRAME_TURN, [this] {
            hideGuide();
            playDrama(DRAMA_TURN_AFTER, [this] { pointGuide(FRAME_FIRST_CARD); });
        });
    });
}

// The callback is moved into the drama's closure and copied into the tap's, so it outlives this
// call. An empty one is skipped.
void BattleGuideView::showPowerGuide(std::function<void()> callback) {
    playDrama(DRAMA_POWER, [this, callback = std::move(callback)] {
        tapGuide(FRAME_POWER, [this, callback] {
            hideGuide();
            if (callback) callback();
        });
    });
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    // A tap the base refuses leaves the pointer where it was.
    if (!BattleGuideBaseView::_onClickMyCard(view)) return false;
    pointGuide(FRAME_START);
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

}  // namespace zentrove::beforeguide::level4
