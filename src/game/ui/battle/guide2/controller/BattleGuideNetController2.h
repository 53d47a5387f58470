#pragma once
#include "game/ui/battle/command/BattleNetController.h"
#include "platform/Json.h"

namespace zentrove::battleguide2 {

// The simulated server of tutorial battle 2: holds the canned duel and feeds
// its canned battle commands into the queue when the screen script asks.
// Nothing is sent to the server.
class BattleGuideNetController2 : public BattleNetController {
public:
    static constexpr const char* DUEL_ID = "1378696142935";

    BattleGuideNetController2() = default;
    ~BattleGuideNetController2() override;

    // Also lets go of the screen's link back to this controller.
    void dispose() override;

    // {"duel": the canned record}, stored by the loading module.
    static Json getDuelData();

    void simulateStartDuel();
    void simulateRound1BroadcastDuel();
    void simulateRound1Start();
    void simulateRound1OppoChoose();
    void simulateRoundEnd();
    void simulateRound2BroadcastDuel();
    void simulateRound2Start();
    void simulateRound2OppoChoose();
    void simulateRound2End();
    void simulateDuelEnd();

protected:
    void _onDuelEnd(const Json& data) override;
    void _notifyServerReady() override;
    void _onReconnectServer() override;

private:
    void feed(const Json& message);
    void releaseScreen();
};

}  // namespace zentrove::battleguide2
