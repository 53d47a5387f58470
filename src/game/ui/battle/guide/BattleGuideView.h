#pragma once
#include <functional>
#include <memory>

#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove::battleguide {

class BattleGuideNetController;

// The big card of the first tutorial battle.
class BattleGuideBigCardView : public BattleBigCardView {
public:
    std::string className() const override { return "BattleGuideBigCardView"; }
};

// The battle screen of the first tutorial battle: one card, all soldiers, confirm;
// no escape, entrust, settings, abuse or inspire.
class BattleGuideView : public BattleView {
public:
    static constexpr const char* GUIDE_CLIP = "battleGuide1";
    // The canned answer follows the confirm after this wait.
    static constexpr double ANSWER_DELAY_MS = 1000;
    // The rectangle the animation lock leaves open.
    static constexpr double LOCK_X = 561.95, LOCK_Y = 574.4, LOCK_WIDTH = 107, LOCK_HEIGHT = 53;

    explicit BattleGuideView(ClipPtr clip);
    ~BattleGuideView() override;
    std::string className() const override { return "BattleGuideView"; }

    void dispose() override;

    // Script operations.
    void lockMyCard();
    void lockSoldierNumButton();
    void lockStartFightButton();
    void showStrengthGuide(std::function<void()> callback);
    void showAttackGuide(std::function<void()> callback);

    BattleGuideNetController* netController = nullptr;

    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _initView() override;
    std::shared_ptr<BattleBigCardView> _createBattleBigCardView() override;
    bool _onClickMyCard(BattleCardView* view) override;
    void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire) override;
    void _showNormalRuleTip() override;
    void _showSoldierRuleTip() override;

private:
    void animationLock();
    void dim(const char* button, bool dimmed, bool takesTaps) const;
    void feedAnswer();

    GuideClipFrames _guide{GUIDE_CLIP};
    // The opponent-card dialog's opening and closing, heard from set-up to disposal.
    platform::Subscriptions _dialogWatch;
    // The script's tap continuations on this screen: cancelled with it.
    platform::OwnedTimers _own;
};

}  // namespace zentrove::battleguide
