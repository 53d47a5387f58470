#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/CRemoteCall.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class BattleView;
class Duel;
class Round;
class SkillAnimationController;
class BattleAnimationController;
class SBattleOppoCardDialog;

// Receives the server's battle commands, orders them by message index and
// runs them one at a time; a command is finished by "KBattleNetCommandComplete"
// on the bus. Each handler updates the duel and drives the battle screen.
class BattleNetController {
public:
    static constexpr const char* PUSH_ROUTE = "battle.onBattleCommand";
    static constexpr const char* ROUTE_READY_ROUND = "battle.battleHandler.readyRound";
    static constexpr const char* ROUTE_RELOAD_DUEL = "battle.battleHandler.reloadDuel";
    static constexpr const char* ESCAPE_ERROR_EVENT = "onEscapeError";
    static constexpr const char* DUEL_START_EVENT = "onDuelStart";
    static constexpr double ROUND_END_DELAY_MS = 500;

    BattleNetController();
    virtual ~BattleNetController();
    BattleNetController(const BattleNetController&) = delete;
    BattleNetController& operator=(const BattleNetController&) = delete;

    // Starts hearing the battle push and the bus events of the queue.
    virtual void initialize();
    // Forgets the screen, stops hearing, cancels the controller's timers and dialog.
    virtual void dispose();
    // The reconnection steps on demand (a resumed duel).
    virtual void reconnectServer();

protected:
    virtual void _onReconnectServer();

public:
    // Puts a command into the queue by message index; a null command does nothing.
    virtual void enqueueCommand(const Json& data);
    // The first waiting command, taken off the queue; null when empty.
    virtual Json dequeueCommand();
    virtual void clearQueue();
    // Runs the first waiting command when not busy.
    virtual void nextCommand();

protected:
    // The entry of every command, pushed or canned.
    virtual void _onNetworkBattleCommand(const Json& data);
    virtual void _onRoundEnd(const Json& data);
    virtual void _notifyServerReady();
    virtual void _onDuelEnd(const Json& data);

public:
    // The screen the handlers drive; held weakly, it may go first.
    BattleView* battleView() const;
    void setBattleView(const std::shared_ptr<BattleView>& view);
    void setBattleView(BattleView* view);
    bool isQueueBusy() const { return _isQueueBusy; }
    void setIsQueueBusy(bool busy) { _isQueueBusy = busy; }

    // The ready module says its duel-start step has run (a resumed duel, its
    // ready time-out): a later "onDuelStart" is applied and finished at once.
    void markDuelStartHandled() { _duelStartHandled = true; }
    bool duelStartHandled() const { return _duelStartHandled; }

    // The waiting commands, first first.
    const std::vector<Json>& queue() const { return _queue; }

protected:
    // The screen as the tutorial subclasses see it.
    std::weak_ptr<BattleView> _battleView;

private:
    void _onCommandComplete();
    void _runCommand(const Json& data);
    void _onChooseTimeout(const Json& data);
    void _onReloadDuel(const Json& data);
    void _onBroadcastDuel(const Json& data);
    void _onRoundStart(const Json& data);
    void _onPlayerChoosed(const Json& data);
    void _popOppoCardDialog(const Json& choose, int cardIndex);
    void _onDuelStart(const Json& data);
    void _addCardStatstic();
    bool _checkIsEscapeCommand(const Json& data);
    void _onEscapeError();

    // Helpers.
    std::shared_ptr<Duel> duel() const;
    void storeDuel();
    void announceComplete();
    void announceStartChoose();
    // Whether the command (by its duel and index) already ran.
    bool alreadyRan(const Json& data) const;
    void rememberRan(const Json& data);
    void queueCommand(const Json& data);
    bool waitingDuelEnd(size_t* at = nullptr) const;
    void leaveBattle();
    std::string duelKey(const Json& data) const;
    // The steps that drive the screen and its neighbours.
    bool playRoundStartOnScreen(const std::shared_ptr<Round>& round);
    void startRoundEndSequence();
    void showDuelEndGate(const Json& result);
    void resetScreenCards();
    bool screenIsEntrusting() const;
    void disposeScreenParts();

    std::vector<Json> _queue;
    bool _isQueueBusy = false;
    bool _duelStartHandled = false;
    bool _initialized = false;
    std::map<std::string, std::set<long long>> _ran;  // duel id -> message indices that ran
    // The bus events heard from initialize() to dispose().
    platform::Subscriptions _listening;
    CRemoteCall::PushAction _pushAction;
    std::shared_ptr<SkillAnimationController> _skillController;
    std::shared_ptr<BattleAnimationController> _roundEndController;
    std::weak_ptr<SBattleOppoCardDialog> _oppoDialog;
    // Reload requests whose reply has not come: each holds the loading overlay open.
    std::vector<LoadingHold> _reloadWaits;
    // The battle's timers and pending callbacks: dispose() cancels them.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
