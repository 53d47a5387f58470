#pragma once
#include <memory>

namespace zentrove::battleguide2 {

class BattleGuideView2;
class BattleGuideNetController2;

// The script of tutorial battle 2. One instance outlives the battles; a
// battle binds it with initialize and releases it with dispose.
class BattleGuideController2 {
public:
    static constexpr int GUIDESTEP_LOCKMYCARD = 1;

    static BattleGuideController2& o();

    void initialize(const std::shared_ptr<BattleGuideView2>& view, BattleGuideNetController2* net);
    // Feeds the canned start of the duel.
    void start();
    // Stops hearing the bus and drops pending canned feeds.
    void dispose();
    void nextStep();

    int guideStep = 0;

    std::shared_ptr<BattleGuideView2> battleView() const { return _battleView.lock(); }
    BattleGuideNetController2* battleNetController() const { return _battleNetController; }

private:
    std::weak_ptr<BattleGuideView2> _battleView;
    BattleGuideNetController2* _battleNetController = nullptr;
};

}  // namespace zentrove::battleguide2
