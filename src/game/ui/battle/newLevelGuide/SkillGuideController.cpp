/*
 * Holds the replay back at the steps a level explains and lets it go on once the player has tapped
 * the hint. The strength, power and skill hints are shown by the battle view, which is handed a
 * callback; the life hint is shown by this class through its own _guide. The callback is what
 * moves the replay on, so a hint whose callback never runs leaves it standing. _guided and
 * _lifeHintAt keep a hint from being started twice for the same operation, and other levels fall
 * through to the base class.
 */
#include "game/ui/battle/newLevelGuide/SkillGuideController.h"

#include <memory>
#include <utility>

#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::newLevelGuide {

// The level is read once here, so the controller has to be built after BattleParams holds the
// level to be played.
SkillGuideController::SkillGuideController(BattleView* battleView)
    : SkillAnimationController(battleView), _level(BattleParams::level()) {}

SkillGuideController::~SkillGuideController() = default;

BattleGuideBaseView* SkillGuideController::view() const { return dynamic_cast<BattleGuideBaseView*>(_battleView()); }

int SkillGuideController::roundNum() {
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    // Without a duel or a round the result is 0, which fails the callers' tests for round 1.
    return round ? round->roundNum() : 0;
}

void SkillGuideController::end() {
    // A hint still waiting when the replay is ended (the battle left) goes with it.
    _guide.cancel();
    if (_lifeHintAt >= 0) _guide.hide();
    _lifeHintAt = -1;
    SkillAnimationController::end();
}

void SkillGuideController::showClickGuide(int frame, std::function<void()> callback) {
    _guide.showTapCard(frame, std::move(callback));
}

void SkillGuideController::hideGuide() { _guide.hide(); }

void SkillGuideController::_showTriggerAnimation(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    auto* v = view();
    const int at = _oppIndex;
    // The hint first; on its tap the same operation plays as in any battle.
    auto replay = _run.wrap([this, at] {
        // Set before the second call, so that call skips the hint branches and reaches the base
        // class.
        _guided = true;
        // A late tap plays nothing if the replay has moved to another operation or the list has
        // become shorter.
        if (at == _oppIndex && at >= 0 && at < static_cast<int>(operations.size()))
            _showTriggerAnimation(operations[static_cast<size_t>(at)]);
    });
    if (_level == "1-1-1" && !_guided && type == TYPE_ATTACK) {
        UmengameManager::Event("EVENT_BEGIN_1_ANIM_END");
    } else if (_level == "1-2-1" && !_guided && type == TYPE_ATTACK && v) {
        v->showPowerGuide(std::move(replay));
        return;
    } else if (_level == "1-4-1" && !_guided && type == TYPE_SUB_LIFE_CONT_LIMIT && v && roundNum() == 1) {
        v->showSkillGuide(std::move(replay));
        return;
    }
    SkillAnimationController::_showTriggerAnimation(opp);
}

void SkillGuideController::_onBattleSkillPlayEnd(platform::Event* event) {
    if (_level != "1-3-1" || roundNum() != 1 || _oppIndex < 0 || !operations.is_array() ||
        _oppIndex >= static_cast<int>(operations.size())) {
        SkillAnimationController::_onBattleSkillPlayEnd(event);
        return;
    }
    const Json& opp = operations[static_cast<size_t>(_oppIndex)];
    const Json& targets = LooseValue::field(opp, "target");
    // Only a "resolve" step whose first target carries "life" counts; later targets are not looked
    // at.
    const bool lifeChange = LooseValue::text(LooseValue::field(opp, "step")) == "resolve" && targets.is_array() &&
                            !targets.empty() && targets[0].is_object() && targets[0].contains("life");
    if (!lifeChange) {
        SkillAnimationController::_onBattleSkillPlayEnd(event);
        return;
    }
    // One hint per operation, even if more than one of its views reports the end.
    if (_lifeHintAt == _oppIndex) return;
    _lifeHintAt = _oppIndex;
    // Bound to this run: leaving the battle ends it and the wait with it.
    _delay(LIFE_HINT_DELAY_MS, [this] {
        GuideController::playGuideSound(LIFE_VOICE);
        showClickGuide(FRAME_LIFE_CARD, _run.wrap([this] {
            hideGuide();
            // Cleared before going on, so the next operation can show its own hint. The qualified
            // call skips this override, which would otherwise start the same hint again.
            _lifeHintAt = -1;
            SkillAnimationController::_onBattleSkillPlayEnd();
        }));
    });
}

void SkillGuideController::_showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) {
    auto* v = view();
    if (_level != "1-1-1" || !v) {
        SkillAnimationController::_showCalStrengthAnimationPlayEnd(cardView1, cardView2);
        return;
    }
    auto weakOf = [](BattleCardView* c) {
        // Weak pointers, because the cards may be gone by the time the player taps.
        return c ? std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(c->shared_from_this()))
                 : std::weak_ptr<BattleCardView>();
    };
    auto w1 = weakOf(cardView1);
    auto w2 = weakOf(cardView2);
    v->showStrengthGuide(_run.wrap([this, w1, w2] {
        if (auto c = w1.lock()) c->hideStrengthExpression();
        if (auto c = w2.lock()) c->hideStrengthExpression();
        _onBattleSkillPlayEnd();
    }));
}

}  // namespace zentrove::newLevelGuide
