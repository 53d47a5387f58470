#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/QCpuEventDispatcher.h"
#include "engine/ui/ViewRef.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class BattleView;
class BattleCardView;

// Plays one operation list of a round on the battle screen, one operation at
// a time, stepped by the screen's frames. Make it with std::make_shared; what
// starts it owns it: dropping the last hold stops the list where it is (no
// end is told). It ends itself when its screen leaves the stage.
class SkillAnimationController : public QCpuEventDispatcher,
                                 public std::enable_shared_from_this<SkillAnimationController> {
public:
    static constexpr int STATE_START = 1;
    static constexpr int STATE_RUNNING = 2;
    static constexpr int STATE_END = 3;

    explicit SkillAnimationController(BattleView* battleView);
    ~SkillAnimationController() override;

    // The running controller (the one started last and not ended), or none.
    static std::shared_ptr<SkillAnimationController> o();
    // Forgets the running controller without ending it; for a fresh start in tests.
    static void resetStatics();

    // The operation list; set before start(). Changed in place while it plays.
    Json operations = Json::array();

    virtual void start();
    virtual void end();

    virtual int skillState() const { return _skillState; }
    virtual void setSkillState(int state) { _skillState = state; }

    bool replayCrit() const { return _replayCrit; }
    bool replayAttackCard() const { return _replayAttackCard; }
    bool running() const { return _running; }
    // The battle movie plays the hit: the battle's scene is off the screen until it calls back.
    bool inMovie() const { return _inMovie; }

protected:
    virtual void _onReplayCrit();
    virtual void _onReplayAttackCard();
    virtual void _onEnterFrame(platform::Event& event);
    virtual void _showCalStrengthAnimation(Json& opp);
    virtual void _showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2);
    virtual void _showEndAnimation(Json& opp);
    virtual void _showTriggerAnimation(Json& opp);
    virtual void _showAttackPlayer(Json& opp, std::function<void()> callback);
    // The one way an operation finishes (after one zero-delay timer).
    virtual void _onBattleSkillPlayEnd(platform::Event* event = nullptr);

    // The battle screen while it lives; none once it has gone.
    BattleView* _battleView() const;

    // Position of the current operation.
    int _oppIndex = 0;
    bool _hasListenedSkill = false;
    bool _replayCrit = false;
    bool _replayAttackCard = false;

    // Timers, tweens and replies bound to this controller's run: end() cancels them.
    platform::TimerId _delay(double ms, std::function<void()> fn) { return _run.after(ms, std::move(fn)); }
    platform::OwnedTimers _run;

    // Of the views that play for the current operation, the first one heard
    // finishes it; gives whether this view is the one.
    bool _listenOnce(platform::EventDispatcher& view);

private:
    void _startOperation();
    void _triggerBody(Json& opp);
    void _showResolveAnimation(Json& opp);
    void _showElementHit(Json& opp);
    void _showCopyMove(Json& opp);
    void _showSkillClips(Json& opp);
    // False when the operation has nothing to hand over; it then plays here.
    bool _handOffToMovie(Json& opp);
    void _onMovieBack();
    void _veilDown();
    void _onScreenGone();

    ViewRef<BattleView> _view;

    int _skillState = STATE_START;
    bool _running = false;
    // The replay events of the bus and the screen's frames, heard while the list runs.
    platform::Subscriptions _listening;
    std::shared_ptr<std::function<void(const Json&)>> _movieCallback;
    std::weak_ptr<platform::display::DisplayObject> _veil;
    bool _movieNoted = false;
    // Between entering the battle movie and its callback.
    bool _inMovie = false;
};

}  // namespace zentrove
