/*
 * Closes a round as a chain of waits and callbacks. start() has the screen play its cards out, the
 * first One_Anim_End leads to lowering the chosen cards, a skill controller then plays the round's
 * operations, and its All_Skill_End leads to end(), which tells the event bus. The state goes from
 * STATE_START through STATE_SKILL_BEFORE to STATE_END, and a step that arrives in another state
 * does nothing. Pending waits and callbacks hang on _timers, so cancelling it halts the chain. The
 * round is read when a step needs it, so it has to be set before start().
 */
#include "game/ui/battle/controller/BattleAnimationController.h"

#include <algorithm>

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/beforeguide/SkillGuideController.h"
#include "game/ui/battle/controller/DuelSeat.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/newLevelGuide/SkillGuideController.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

namespace {
constexpr int GUIDE_LEVEL = 7;

// Used as a divisor for the waits, so zero or a negative speed counts as 1. At speed 2 a wait of
// 500 ms takes 250 ms.
double speed() {
    const double s = DuelSeat::battleSpeed();
    return s > 0 ? s : 1;
}

std::shared_ptr<BattleCardView> cardView(const std::string& name) {
    return SpriteController::o().getSpriteAs<BattleCardView>(name);
}
}  // namespace

BattleAnimationController::BattleAnimationController(BattleView* battleView) : _view(battleView) {}

BattleAnimationController::~BattleAnimationController() = default;

BattleView* BattleAnimationController::_battleView() const { return _view.get(); }

platform::TimerId BattleAnimationController::_delay(double ms, std::function<void()> fn) {
    return _timers.after(ms, [this, fn = std::move(fn)] {
        // A wait that outlives its screen ends the sequence quietly.
        if (!_battleView()) {
            _stop();
            return;
        }
        fn();
    });
}

// Leaves the skill controller and its end listener alone; _stop() is the one that also takes those
// down.
void BattleAnimationController::_cancel() {
    _screenGone.reset();
    _cardsOut.reset();
    _timers.cancelAll();
}

void BattleAnimationController::_stop() {
    _cancel();
    // Goes before the skill controller's end(), which dispatches All_Skill_End. Still subscribed,
    // that event would run _onAllSkillEnd() and report a stopped round as closed.
    _skillEnd.reset();
    if (_skillController && _skillController->running()) _skillController->end();
    _skillController.reset();
}

void BattleAnimationController::start() {
    setState(STATE_START);
    auto* view = _battleView();
    if (!view) {
        CToolLog::o().warn("BattleAnimationController: no battle screen, the round is not closed");
        _stop();
        return;
    }
    _screenGone = platform::Subscription(*view, platform::display::DisplayEvents::REMOVED_FROM_STAGE,
                                         platform::listener(_timers.wrap([this](platform::Event&, const Json&) {
                                             // The battle movie's scene covers the battle's until it is popped: the
                                             // round waits for it.
                                             if (_skillController && _skillController->inMovie()) return;
                                             _stop();
                                         })));
    // Subscribed before playCardsOut(), so an end that is dispatched during that call is heard
    // too.
    _cardsOut = platform::Subscription(*view, BattleEvent::One_Anim_End,
                                       platform::listener(_timers.wrap([this](platform::Event&, const Json&) {
                                           // Only the first end counts.
                                           _cardsOut.reset();
                                           _delay(500 / speed(), [this] { _hideSelected(); });
                                       })));
    view->playCardsOut();
}

void BattleAnimationController::end() {
    // Whoever hears the end may drop its owner's hold.
    auto keep = weak_from_this().lock();
    // No wait or screen listener of this sequence may run once the bus events below are out, since
    // their listeners may already begin something else.
    _cancel();
    CEventBus::sharedBus().dispatchEventWith("KBattleNetCommandComplete");
    CEventBus::sharedBus().dispatchEventWith("KBattleAllAnimEnd");
}

void BattleAnimationController::_hideSelected() {
    const auto choices = DuelSeat::roundChoices(round());
    // Without both choices there are no cards to lower, but the round's operations are still
    // played.
    if (!choices.complete) {
        _onHideSelectedEnd();
        return;
    }
    auto card1 = cardView(choices.card1);
    auto card2 = cardView(choices.card2);
    if (!card1 || !card2) {
        // The screen has gone meanwhile: nothing is left to close.
        _stop();
        return;
    }
    card2->setSoldierNum(choices.player2Soldiers);
    // Shared by both card callbacks: the first takes it from 2 to 1, the second to 0, and that one
    // starts the wait, whichever card finishes last.
    auto left = std::make_shared<int>(2);
    auto one = _timers.wrap([this, left] {
        if (--*left == 0) _delay(500 / speed(), [this] { _onHideSelectedEnd(); });
    });
    card1->hideSelected(one);
    card2->hideSelected(one);
}

void BattleAnimationController::_onHideSelectedEnd() {
    // Lets the step run once per start(): a second call finds STATE_SKILL_BEFORE and returns, so
    // no second skill controller is made.
    if (state() != STATE_START) return;
    setState(STATE_SKILL_BEFORE);
    _playSkillAnim();
}

void BattleAnimationController::_playSkillAnim() {
    auto* view = _battleView();
    // The battle type is tested before the screen's class, so a battle of type GUIDE_LEVEL gets
    // the beforeguide controller even on a BattleGuideBaseView.
    const bool course = DuelSeat::battleType() == GUIDE_LEVEL;
    // The training and story tutorial screens stop the replay at the operations they explain.
    if (course) _skillController = std::make_shared<beforeguide::SkillGuideController>(view);
    else if (dynamic_cast<newLevelGuide::BattleGuideBaseView*>(view))
        _skillController = std::make_shared<newLevelGuide::SkillGuideController>(view);
    else _skillController = std::make_shared<SkillAnimationController>(view);
    // The list is a copy, so the changes the controller makes to its entries while playing do not
    // reach the round.
    _skillController->operations = DuelSeat::roundOperations(round());
    _skillEnd = platform::Subscription(*_skillController, BattleEvent::All_Skill_End,
                                       platform::listener(_timers.wrap([this](platform::Event& e, const Json&) {
                                           _skillEnd.reset();
                                           _onAllSkillEnd(e);
                                       })));
    _skillController->start();
}

void BattleAnimationController::_onAllSkillEnd(platform::Event&) {
    if (state() != STATE_SKILL_BEFORE) return;
    setState(STATE_END);
    const auto choices = DuelSeat::roundChoices(round());
    auto card1 = choices.complete ? cardView(choices.card1) : nullptr;
    auto card2 = choices.complete ? cardView(choices.card2) : nullptr;
    if (card1 && card2) {
        card1->hideStrengthTip();
        card2->hideStrengthTip();
    }
    // Runs while the controller is still dispatching its end event; its end() holds a reference to
    // itself, so the object lives until that call returns.
    _skillController.reset();
    end();
}

}  // namespace zentrove
