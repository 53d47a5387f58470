/*
 * Plays a round end's operations through a skill player that waits for the player's tap at two
 * points. _playSkillAnim builds that player, hands it the round's operations and passes control to
 * _onAllSkillEnd once it reports the end. At a stop, the player gives the view a continuation and
 * returns, so the sequence stands still until the view runs it.
 */
#include "game/ui/battle/guide/controller/BattleGuideAnimationController.h"

#include "engine/utils/LooseValue.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/controller/DuelSeat.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "game/ui/battle/guide/BattleGuideView.h"

namespace zentrove::battleguide {

namespace {
constexpr int TRIGGER_ATTACK = 28;
}  // namespace

// Both the end listener and the callbacks wrapped by _own use a bare this, so they are dropped
// before the members go.
BattleGuideAnimationController::~BattleGuideAnimationController() {
    _playerEnd.reset();
    _own.cancelAll();
}

void BattleGuideAnimationController::_playSkillAnim() {
    _player = std::make_shared<SkillGuideController>(_battleView());
    _player->operations = DuelSeat::roundOperations(round());
    // The base's stop ends the player it holds.
    _skillController = _player;
    _playerEnd = platform::Subscription(*_player, BattleEvent::All_Skill_End,
                                        platform::listener(_own.wrap([this](platform::Event& e, const Json&) {
                                            _playerEnd.reset();
                                            _onAllSkillEnd(e);
                                        })));
    // Started last, so that an end raised inside start already finds its listener.
    _player->start();
}

void SkillGuideController::_showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) {
    auto* view = dynamic_cast<BattleGuideView*>(_battleView());
    if (!view || !cardView1 || !cardView2) {
        SkillAnimationController::_showCalStrengthAnimationPlayEnd(cardView1, cardView2);
        return;
    }
    // Weak references, since the tap may come after a card view has gone; the round then goes on
    // without that card.
    auto w1 = std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(cardView1->shared_from_this()));
    auto w2 = std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(cardView2->shared_from_this()));
    // The explanation replaces the base's pauses: the next operation starts on the tap.
    view->showStrengthGuide(_run.wrap([this, w1, w2] {
        if (auto m = w1.lock()) m->hideStrengthExpression();
        if (auto o = w2.lock()) o->hideStrengthExpression();
        // This call carries the sequence on; without it the operations would stop at the
        // comparison for good.
        _onBattleSkillPlayEnd();
    }));
}

void SkillGuideController::_showTriggerAnimation(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    auto* view = dynamic_cast<BattleGuideView*>(_battleView());
    // In the canned round the trigger of type 37 goes straight to the base, while the one of type
    // 28 stops here first. A missing type reads as -1 and also goes to the base.
    if (type != TRIGGER_ATTACK || _guided || !view) {
        SkillAnimationController::_showTriggerAnimation(opp);
        return;
    }
    // The index is kept instead of a reference to opp, and checked again on the tap: if the player
    // has moved to another operation by then, nothing is played.
    const int at = _oppIndex;
    view->showAttackGuide(_run.wrap([this, at] {
        _guided = true;
        if (at != _oppIndex || at < 0 || at >= static_cast<int>(operations.size())) return;
        SkillAnimationController::_showTriggerAnimation(operations[static_cast<size_t>(at)]);
    }));
}

}  // namespace zentrove::battleguide
