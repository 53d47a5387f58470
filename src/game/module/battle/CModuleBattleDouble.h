#pragma once
#include <memory>
#include <optional>

#include "engine/module/CModuleBase.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

class HallWaitPairDialog;

// Matchmaking: entered with {type: a hall type}, it joins that queue of the
// hall server and waits for the push that names an opponent, then enters the
// battle with the type's battle type and a retry that queues again. A waiting
// dialog offers cancel; the server's give-up push or six minutes end the wait.
class CModuleBattleDouble : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleDouble";
    static constexpr const char* PUSH_FOUND = "onOpponentFound";
    static constexpr const char* PUSH_TIMEOUT = "onHallTimeout";
    static constexpr double MATCH_TIMEOUT_MS = 360000;

    CModuleBattleDouble();
    ~CModuleBattleDouble() override;

    int type() const { return _type; }
    bool hasFound() const { return _hasFound; }
    // Between the join and a way out (found, time-out, refusal, leave reply).
    bool matching() const { return _matching; }
    const std::shared_ptr<HallWaitPairDialog>& watingDialog() const { return _watingDialog; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onJoinReply(int join, const Json& reply);
    void _onFound();
    void _onTimeout(bool local);
    void _cancel();
    // Shared by every way out: the dialog, both pushes and the time-out go.
    void _cleanUp();

    int _type = 0;
    bool _hasFound = false;
    bool _matching = false;
    // Counts the joins: a reply of an earlier one only lifts its overlay.
    int _join = 0;
    std::shared_ptr<HallWaitPairDialog> _watingDialog;
    platform::TimerId _matchTimeout = 0;
    CRemoteCall::PushAction _foundPush, _timeoutPush;
    // The battle's challenge again: kept here, since the parameter only refers to it.
    std::shared_ptr<ParamRef::Callback> _retry;
    // The blank overlay of the join and the network overlay of the leave; each
    // lifted by its own reply, whatever happened meanwhile.
    std::shared_ptr<LoadingHold> _joinHold, _leaveHold;
    // Reset by the clean-up: pushes and the time-out of an ended wait find nothing.
    platform::OwnedTimers _wait;
    // Reset only when the module goes: the replies still lift their overlays.
    platform::Guard _life;
};

}  // namespace zentrove
