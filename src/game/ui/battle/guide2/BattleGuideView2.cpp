#include "game/ui/battle/guide2/BattleGuideView2.h"

#include "engine/utils/CToolLog.h"

namespace zentrove::battleguide2 {

BattleGuideView2::BattleGuideView2(ClipPtr clip) : BattleView(std::move(clip)) {}
BattleGuideView2::~BattleGuideView2() = default;

void BattleGuideView2::dispose() { BattleView::dispose(); }

void BattleGuideView2::lockMyCard() {
    CToolLog::o().debug(std::string("BattleGuideView2: lockMyCard is not built yet"));
}

void BattleGuideView2::lockStartFightButton() {
    CToolLog::o().debug(std::string("BattleGuideView2: lockStartFightButton is not built yet"));
}

void BattleGuideView2::_initView() { BattleView::_initView(); }

bool BattleGuideView2::_onClickMyCard(BattleCardView* view) { return BattleView::_onClickMyCard(view); }

void BattleGuideView2::_startFightRequest(int, int, bool, bool) {
    CToolLog::o().debug(std::string("BattleGuideView2: _startFightRequest is not built yet"));
}

void BattleGuideView2::_showNormalRuleTip() { BattleView::_showNormalRuleTip(); }
void BattleGuideView2::_showSoldierRuleTip() { BattleView::_showSoldierRuleTip(); }

}  // namespace zentrove::battleguide2
