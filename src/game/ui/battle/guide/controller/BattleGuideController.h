#pragma once
#include <memory>

#include "platform/Subscription.h"

namespace zentrove::battleguide {

class BattleGuideView;
class BattleGuideNetController;

// The script of the first tutorial battle; one instance for the run, bound to
// a battle by initialize and released by dispose.
class BattleGuideController {
public:
    static constexpr int GUIDESTEP_LOCKMYCARD = 1;
    static constexpr int GUIDESTEP_LOCKSOLDIER = 2;
    static constexpr int GUIDESTEP_LOCKSTARTFIGHT = 3;
    // The soldiers the player is to give the card: all of them.
    static constexpr int ALL_SOLDIERS = 12;

    static BattleGuideController& o();

    void initialize(const std::shared_ptr<BattleGuideView>& view, BattleGuideNetController* net);
    void start();
    void dispose();
    void nextStep();

    std::shared_ptr<BattleGuideView> battleView() const { return _battleView.lock(); }
    BattleGuideNetController* battleNetController() const { return _battleNetController; }

    int guideStep = 0;

private:
    void onStartChoose();
    void onSoldierNumChanged(int count);

    std::weak_ptr<BattleGuideView> _battleView;
    BattleGuideNetController* _battleNetController = nullptr;
    platform::Subscriptions _listening;
};

}  // namespace zentrove::battleguide
