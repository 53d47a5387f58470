#include "game/ui/battle/BattleView.h"

#include <algorithm>
#include <cmath>

namespace zentrove {

BattleView::BattleView(ClipPtr clip) : QCpuLayer(NAME), _contentReel(std::move(clip)) {}

BattleView::~BattleView() = default;

double BattleView::slotX(int i, int n) {
    const double x0 = (960 - SLOT_STEP * (n - 1) - CARD_WIDTH) / 2;
    return x0 + SLOT_STEP * i;
}

int BattleView::remainSoliderNum() const {
    int net = _remainSoliderNum;
    if (_abuse) net -= ABUSE_COST;
    if (_inspire) net -= INSPIRE_COST;
    return std::max(0, net);
}

void BattleView::dispose() { QCpuLayer::dispose(); }
void BattleView::resetCardPosition() {}
void BattleView::playRoundStart(std::function<void()> callback) { if (callback) callback(); }
void BattleView::playCardsOut() {}
void BattleView::showSkillEffect(const nlohmann::json&) {}
void BattleView::startFight(int, int, bool, bool) {}
void BattleView::_onClickEntrust(platform::Event*) {}
void BattleView::_onClickCancelEntrust(platform::Event*) {}
void BattleView::setChoosedSoliderNum(int value) { _choosedSoliderNum = std::clamp(value, 0, std::max(0, _remainSoliderNum)); }
void BattleView::refreshStrengthTip(int, int) {}
void BattleView::showStrengthTip(bool) {}
void BattleView::hideStrengthTip() {}
void BattleView::onInitialize() { _initView(); }
void BattleView::_initView() {}
std::shared_ptr<PlayerPanel> BattleView::newPlayerPanel(const std::string&, const std::string&) { return nullptr; }
void BattleView::_onClickCpuLayer(platform::Event* event) {
    if (event) event->stopPropagation();
}
void BattleView::_onRecevieChat(const nlohmann::json&) {}
void BattleView::_onClickChatButton(platform::Event*) {}
void BattleView::_onClickChatChoosePanelBg(platform::Event*) {}
void BattleView::_onChooseChat(platform::Event*) {}
std::shared_ptr<BattleBigCardView> BattleView::_createBattleBigCardView() { return nullptr; }
void BattleView::_onClickOppentPlayerPanel(platform::Event*) {}
void BattleView::_onClickMyPlayerPanel(platform::Event*) {}
void BattleView::_onEnterFrame(platform::Event*) {}
void BattleView::_onClickBigCard(platform::Event*) {}
bool BattleView::_onClickMyCard(BattleCardView*) { return false; }
void BattleView::_onClickOppoCard(BattleCardView*) {}
void BattleView::_onClickCloseChooseNumButton(platform::Event*) {}
void BattleView::_onClickAddSoldierNum(platform::Event*) {}
void BattleView::_onClickReduceSoldierNum(platform::Event*) {}
void BattleView::_entrust() {}
void BattleView::_onClickAbuseButton(platform::Event*) {}
void BattleView::_onClickInspireButton(platform::Event*) {}
void BattleView::_onClickStartFightButton(platform::Event*) {}
void BattleView::_startFightRequest(int, int, bool, bool) {}
void BattleView::_onSodierSliderDown(platform::Event*) {}
void BattleView::_onSodierSliderMove(platform::Event*) {}
void BattleView::_onSodierSliderUp(platform::Event*) {}
void BattleView::showNoGroupTip() {}
void BattleView::_showNoGroupTipWithCardList(const std::vector<std::shared_ptr<Card>>&,
                                             const std::vector<std::shared_ptr<BattleCardView>>&) {}
void BattleView::_showNormalRuleTip() {}
void BattleView::_showSoldierRuleTip() {}
void BattleView::_refreshWithDuelData(const std::shared_ptr<Duel>&) {}
void BattleView::_animSelectCard() {}
void BattleView::_animResumeNormalPanel() {}
void BattleView::_refreshChooseSoldierNumShow(bool) {}
void BattleView::_refreshBigCardStrength() {}
void BattleView::_restartTimer(const std::shared_ptr<Duel>&) {}
void BattleView::_registerSprites() {}

}  // namespace zentrove
