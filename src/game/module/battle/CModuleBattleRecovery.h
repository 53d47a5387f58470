#pragma once
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Timers.h"

namespace zentrove {

// Offers an unfinished duel the server still holds for resuming (or giving
// up) when normal play starts, after a reconnection and after a refused
// battle start; looks for a waiting tower card award when play starts and
// after a battle ended in error.
class CModuleBattleRecovery : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleRecovery";
    static constexpr double CHECK_DELAY_MS = 1000;
    static constexpr const char* QUESTION = "您有一场未完成的战斗，是否继续战斗？";

    CModuleBattleRecovery();
    ~CModuleBattleRecovery() override;

    // Looks for an unfinished duel 1000 ms later, unless a battle runs.
    void checkBattle();
    // Looks for a tower card award 1000 ms later.
    void checkCardAward();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    virtual void _onReconnectServer();

private:
    static bool battleRunning();
    void _requestDuel();
    void _onDuelReply(const Json& reply);
    void _requestAward();
    void _stop();
    platform::TimerId after(double ms, std::function<void()> fn);

    platform::Listener _onReconnect, _onEndError;
    std::vector<platform::TimerId> _timers;
    bool _listening = false;
    // Reset on exit: a late timer or reply does nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
