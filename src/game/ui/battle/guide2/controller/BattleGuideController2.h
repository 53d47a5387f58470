#pragma once
#include <memory>

#include "platform/Subscription.h"

namespace zentrove::battleguide2 {

class BattleGuideView2;
class BattleGuideNetController2;

// The script of tutorial battle 2. One instance outlives the battles; a
// battle binds it with initialize and releases it with dispose.
class BattleGuideController2 {
public:
    static constexpr int GUIDESTEP_LOCKMYCARD = 1;

    static BattleGuideController2& o();

    // Keeps both, starts hearing the battle's bus events and takes the first step.
    void initialize(const std::shared_ptr<BattleGuideView2>& view, BattleGuideNetController2* net);
    // Feeds the canned opening of the duel, which waits in the held queue.
    void start();
    // Stops hearing the bus and lets go of the battle.
    void dispose();
    void nextStep();

    int guideStep = 0;

    std::shared_ptr<BattleGuideView2> battleView() const { return _battleView.lock(); }
    BattleGuideNetController2* battleNetController() const { return _battleNetController; }

private:
    void onPlayerStartChoose();

    std::weak_ptr<BattleGuideView2> _battleView;
    BattleGuideNetController2* _battleNetController = nullptr;
    platform::Subscriptions _listening;
};

}  // namespace zentrove::battleguide2
