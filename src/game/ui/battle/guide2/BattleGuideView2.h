#pragma once
#include <memory>

#include "game/ui/battle/BattleView.h"

namespace zentrove::battleguide2 {

class BattleGuideNetController2;

// The scripted screen of tutorial battle 2: no escape, entrust, settings,
// abuse or inspire; only the card the script wants answers a tap.
class BattleGuideView2 : public BattleView {
public:
    explicit BattleGuideView2(ClipPtr clip);
    ~BattleGuideView2() override;
    std::string className() const override { return "BattleGuideView2"; }

    // Set by the ready module.
    BattleGuideNetController2* netController = nullptr;

    void dispose() override;

    // Script operations.
    void lockMyCard();
    void lockStartFightButton();

protected:
    void _initView() override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
    void _showNormalRuleTip() override;
    void _showSoldierRuleTip() override;
};

}  // namespace zentrove::battleguide2
