#include "game/ui/battle/levelguide/level7/BattleGuideView.h"

#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::levelguide::level7 {

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleView(std::move(clip)) {}

void BattleGuideView::_initView() {
    // Keeps the screen's own unlock pointers out of this battle; every control stays.
    hasGuide = true;
    BattleView::_initView();
}

void BattleGuideView::lockMyCardRound1() {
    if (disposed()) return;
    // The clip is shared with the screen's unlock pointers, which move it onto the choose panel.
    if (auto clip = _hint.clip()) {
        clip->setX(0);
        clip->setY(0);
    }
    _hintUp = true;
    _hint.showTapCard(HINT_FRAME, [this] { hideHint(); });
}

bool BattleGuideView::hintShown() const {
    auto clip = _hint.clip();
    return _hintUp && clip && clip->parent();
}

void BattleGuideView::hideHint() {
    if (!_hintUp) return;
    _hintUp = false;
    _hint.hide();
    // Taken away by automatic play: its tap is no longer awaited.
    _hint.cancel();
}

void BattleGuideView::_entrust() {
    BattleView::_entrust();
    hideHint();
}

void BattleGuideView::dispose() {
    if (disposed()) return;
    // The hint lives outside the battle scene: left up without its tap it would cover the next screen.
    hideHint();
    BattleView::dispose();
}

}  // namespace zentrove::levelguide::level7
