#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ViewRef.h"
#include "platform/Event.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class BattleView;
class Round;
class SkillAnimationController;

// Closes a round on the battle screen: unchosen cards out, the chosen cards
// lowered, the round's operations played, then the command queue told. Make
// it with std::make_shared; what starts it owns it, and dropping the last hold
// stops the sequence and its list. When its screen goes it stops, and its
// waits with it.
class BattleAnimationController : public std::enable_shared_from_this<BattleAnimationController> {
public:
    static constexpr int STATE_BASE = 0;
    static constexpr int STATE_START = 1;
    static constexpr int STATE_SKILL_BEFORE = 2;
    static constexpr int STATE_SKILL_FIGHT = 3;
    static constexpr int STATE_SKILL_AFTER = 4;
    static constexpr int STATE_END = 5;

    explicit BattleAnimationController(BattleView* battleView);
    virtual ~BattleAnimationController();

    virtual void start();
    virtual void end();

    virtual int state() const { return _state; }
    virtual void setState(int state) { _state = state; }
    virtual std::shared_ptr<Round> round() const { return _round; }
    virtual void setRound(std::shared_ptr<Round> round) { _round = std::move(round); }

protected:
    virtual void _hideSelected();
    virtual void _onHideSelectedEnd();
    virtual void _playSkillAnim();
    virtual void _onAllSkillEnd(platform::Event& event);

    // The battle screen while it lives; none once it has gone.
    BattleView* _battleView() const;
    platform::TimerId _delay(double ms, std::function<void()> fn);
    // Stops every wait of the sequence (its screen has gone).
    void _stop();

    std::shared_ptr<SkillAnimationController> _skillController;

private:
    void _cancel();

    ViewRef<BattleView> _view;
    std::shared_ptr<Round> _round;
    int _state = STATE_BASE;
    // The screen's leaving, its cards-out end and the list's end, heard while the sequence runs.
    platform::Subscription _screenGone, _cardsOut, _skillEnd;
    // Waits and callbacks of the running sequence.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
