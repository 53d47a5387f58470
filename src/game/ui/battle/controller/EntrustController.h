#pragma once
#include <memory>

#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class BattleView;

// Automatic play: waits for the player's turn, then proposes a random unused
// card and a soldier count near the even share, through the screen's own
// start-fight operation and without boosts.
class EntrustController {
public:
    static constexpr double TRIGGER_DELAY_MS = 500;
    static constexpr double RECHECK_DELAY_MS = 2000;
    static constexpr int MAX_SLOT_DRAWS = 1000;

    EntrustController() = default;
    virtual ~EntrustController();
    EntrustController(const EntrustController&) = delete;
    EntrustController& operator=(const EntrustController&) = delete;

    // Keeps the screen (weakly), hears "KBattlePlayerStartChoose" and checks at once.
    virtual void startEntrust(BattleView* battleView);
    // Cancels a pending wait and stops hearing.
    virtual void stopEntrust();

    bool isWaiting() const { return _timer != 0; }

    // The proposal for the own side of the held duel: the slot (-1: none) and the soldiers.
    struct Proposal {
        int cardIndex = -1;
        int soldierNum = 0;
    };
    static Proposal propose();

private:
    void _onStartChoose(double delay);
    void _onTimer();
    void _choose();

    std::weak_ptr<BattleView> _battleView;
    platform::Subscription _startChoose;
    // The one pending wait (0: none).
    platform::TimerId _timer = 0;
    bool _stopped = false;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
