#pragma once
#include <memory>

#include "game/ui/battle/command/BattleNetController.h"
#include "platform/Json.h"

namespace zentrove::battleguide {

class BattleGuideAnimationController;

// The simulated server of the first tutorial battle: holds its canned duel and
// feeds the canned battle commands into the base's queue, the same entry pushes
// take. Sends nothing to the server.
class BattleGuideNetController : public BattleNetController {
public:
    static constexpr const char* DUEL_ID = "1378696142935";

    ~BattleGuideNetController() override;

    // {"duel": the canned duel record}.
    static Json getDuelData();

    void simulateStartDuel();
    void simulateRound1Start();
    void simulateOppoChoose();
    void simulateRoundEnd();
    void simulateDuelEnd();

    void dispose() override;

protected:
    void _onRoundEnd(const Json& data) override;
    void _onDuelEnd(const Json& data) override;
    void _notifyServerReady() override;
    void _onReconnectServer() override;

private:
    std::shared_ptr<BattleGuideAnimationController> _roundEnd;
};

}  // namespace zentrove::battleguide
