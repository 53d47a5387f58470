#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/BattleView.h"
#include "game/ui/guide/GuideClipFrames.h"

namespace zentrove::battleguide2 {

class BattleGuideNetController2;

// The scripted screen of tutorial battle 2: no escape, entrust, settings,
// abuse or inspire; only the card the script wants answers a tap.
class BattleGuideView2 : public BattleView {
public:
    static constexpr const char* GUIDE_CLIP = "battleGuide2";
    // The pointer frames of the clip.
    static constexpr int FRAME_TAKE_SECOND_CARD = 1;
    static constexpr int FRAME_CONFIRM_ROUND1 = 2;
    static constexpr int FRAME_TAKE_FIRST_CARD = 4;
    static constexpr int FRAME_CONFIRM_ROUND2 = 6;
    // The rule tip's frames.
    static constexpr int RULE_TIP_TURN = 6;
    static constexpr int RULE_TIP_ROUND1_CARD = 7;
    static constexpr int RULE_TIP_ROUND2_CARD = 9;
    // The canned answer comes this long after a confirm.
    static constexpr double CANNED_ANSWER_DELAY_MS = 1000;

    explicit BattleGuideView2(ClipPtr clip);
    ~BattleGuideView2() override;
    std::string className() const override { return "BattleGuideView2"; }

    // Set by the ready module; cleared when either side goes.
    BattleGuideNetController2* netController = nullptr;

    void dispose() override;

    // Script operations.
    void lockMyCard();
    void lockStartFightButton();

    // The guide clip as this screen shows it (tests read its frame).
    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _initView() override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
    void _showNormalRuleTip() override;
    void _showSoldierRuleTip() override;

private:
    int currentRound() const;
    // Feeds the canned commands one after another, each in a step of its own.
    void feedInSteps(std::vector<void (BattleGuideNetController2::*)()> steps);
    void setSoldierButtonsEnabled(bool enabled);

    GuideClipFrames _guide{GUIDE_CLIP};
    platform::Subscriptions _oppoDialogListening;
};

}  // namespace zentrove::battleguide2
