/*
 * Steps into the round-end replay at three points and, in the levels concerned, holds it there
 * until a tap or a drama's end lets it go on. In other cases each override passes straight to the
 * base class. Holding works by not calling the base step: the call is put into a callback wrapped
 * by `_run`, and the replay waits for it.
 */
#include "game/ui/battle/beforeguide/SkillGuideController.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide {

SkillGuideController::SkillGuideController(BattleView* battleView)
    : SkillAnimationController(battleView), _level(BattleParams::level()) {}

SkillGuideController::~SkillGuideController() = default;

// Null when the battle runs on another kind of screen; the two overrides that use it then play the
// ordinary step.
BattleGuideBaseView* SkillGuideController::view() const { return dynamic_cast<BattleGuideBaseView*>(_battleView()); }

// Gives 0 when there is no duel or no current round, so the test for round 1 fails.
int SkillGuideController::roundNum() {
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    return round ? round->roundNum() : 0;
}

void SkillGuideController::end() {
    // A drama still showing when the replay ends (the battle left) ends into nothing.
    _dramaDone.reset();
    // Cleared so that the same index in a later replay is not taken for one whose drama is already
    // on its way.
    _lifeDramaAt = -1;
    SkillAnimationController::end();
}

void SkillGuideController::_showTriggerAnimation(Json& opp) {
    auto* v = view();
    if (_level != "0-4-0" || _guided || !v || LooseValue::whole(LooseValue::field(opp, "type"), -1) != TYPE_ATTACK) {
        SkillAnimationController::_showTriggerAnimation(opp);
        return;
    }
    const int at = _oppIndex;
    // The power first; on the tap the same operation plays, once.
    v->showPowerGuide(_run.wrap([this, at] {
        // Set at the tap, not when the guide appears; from then on attacks go straight to the base
        // class.
        _guided = true;
        // The operation is looked up again by its index, as the reference `opp` may not last until
        // the tap. If the guide came at index 2 and the replay now stands at 3, nothing is played.
        if (at == _oppIndex && at >= 0 && at < static_cast<int>(operations.size()))
            SkillAnimationController::_showTriggerAnimation(operations[static_cast<size_t>(at)]);
    }));
}

void SkillGuideController::_showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) {
    auto* v = view();
    if ((_level != "0-1-0" && _level != "0-2-0") || !v) {
        SkillAnimationController::_showCalStrengthAnimationPlayEnd(cardView1, cardView2);
        return;
    }
    // The cards may be gone by the time of the tap. Weak pointers let a lost card be skipped while
    // the replay still goes on.
    auto weakOf = [](BattleCardView* c) {
        return c ? std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(c->shared_from_this()))
                 : std::weak_ptr<BattleCardView>();
    };
    // The ordinary pauses and the lowering of the cards are left out: the tap is the pause.
    v->showStrengthGuide(_run.wrap([this, w1 = weakOf(cardView1), w2 = weakOf(cardView2)] {
        if (auto c = w1.lock()) c->hideStrengthExpression();
        if (auto c = w2.lock()) c->hideStrengthExpression();
        _onBattleSkillPlayEnd();
    }));
}

void SkillGuideController::_onBattleSkillPlayEnd(platform::Event* event) {
    if (_level != "0-5-0" || roundNum() != 1 || _oppIndex < 0 || !operations.is_array() ||
        _oppIndex >= static_cast<int>(operations.size())) {
        SkillAnimationController::_onBattleSkillPlayEnd(event);
        return;
    }
    const Json& opp = operations[static_cast<size_t>(_oppIndex)];
    const Json& targets = LooseValue::field(opp, "target");
    // Only the first target is looked at: a "resolve" step whose first target has a "life" field
    // counts, whatever its value.
    const bool lifeChange = LooseValue::text(LooseValue::field(opp, "step")) == "resolve" && targets.is_array() &&
                            !targets.empty() && targets[0].is_object() && targets[0].contains("life");
    if (!lifeChange) {
        SkillAnimationController::_onBattleSkillPlayEnd(event);
        return;
    }
    // One drama per operation, even if more than one of its views reports the end.
    if (_lifeDramaAt == _oppIndex) return;
    _lifeDramaAt = _oppIndex;
    _delay(LIFE_DRAMA_DELAY_MS, [this] {
        _dramaDone = ParamRef::callback(_run.wrap([this](const Json&) {
            // The mark is cleared first, so the base step must be called by name: this override
            // would find the same operation unmarked and start the drama again.
            _lifeDramaAt = -1;
            SkillAnimationController::_onBattleSkillPlayEnd();
        }));
        CEngine::enterModule(BattleGuideBaseView::DRAMA_MODULE,
                             {{"dramaID", LIFE_DRAMA}, {"callback", ParamRef::ref(_dramaDone)}});
    });
}

}  // namespace zentrove::beforeguide
