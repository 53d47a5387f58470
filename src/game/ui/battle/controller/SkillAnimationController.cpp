#include "game/ui/battle/controller/SkillAnimationController.h"

#include "game/ui/battle/event/BattleEvent.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
std::weak_ptr<SkillAnimationController>& currentController() {
    static std::weak_ptr<SkillAnimationController> r;
    return r;
}
}  // namespace

SkillAnimationController::SkillAnimationController(BattleView* battleView) : _viewRaw(battleView) {}

SkillAnimationController::~SkillAnimationController() { _clearTimers(); }

std::shared_ptr<SkillAnimationController> SkillAnimationController::o() { return currentController().lock(); }

void SkillAnimationController::resetStatics() { currentController().reset(); }

BattleView* SkillAnimationController::_battleView() const {
    if (_viewHeldWeakly) return _viewRef.expired() ? nullptr : _viewRaw;
    return _viewRaw;
}

platform::TimerId SkillAnimationController::_delay(double ms, std::function<void()> fn) {
    auto* rt = platform::Runtime::current();
    if (!rt) return 0;
    auto id = rt->timers().setTimeout(ms, _runGuard.wrap(std::move(fn)));
    _timers.push_back(id);
    return id;
}

void SkillAnimationController::_clearTimers() {
    auto* rt = platform::Runtime::current();
    if (rt)
        for (auto id : _timers) rt->timers().clearTimer(id);
    _timers.clear();
    _runGuard.reset();
}

void SkillAnimationController::start() {
    _oppIndex = 0;
    setSkillState(STATE_START);
    _running = true;
    _self = weak_from_this().lock();
    currentController() = weak_from_this();
}

void SkillAnimationController::end() {
    _clearTimers();
    _running = false;
    auto keep = std::move(_self);
    if (currentController().lock().get() == this) currentController().reset();
    dispatchEventWith(BattleEvent::All_Skill_End);
}

void SkillAnimationController::_onReplayCrit() {}
void SkillAnimationController::_onReplayAttackCard() {}
void SkillAnimationController::_onEnterFrame(platform::Event&) {}
void SkillAnimationController::_showCalStrengthAnimation(nlohmann::json&) { _onBattleSkillPlayEnd(); }
void SkillAnimationController::_showCalStrengthAnimationPlayEnd(BattleCardView*, BattleCardView*) {
    _onBattleSkillPlayEnd();
}
void SkillAnimationController::_showEndAnimation(nlohmann::json&) { _onBattleSkillPlayEnd(); }
void SkillAnimationController::_showTriggerAnimation(nlohmann::json&) { _onBattleSkillPlayEnd(); }
void SkillAnimationController::_showAttackPlayer(nlohmann::json&, std::function<void()> callback) {
    if (callback) callback();
}
void SkillAnimationController::_onBattleSkillPlayEnd(platform::Event*) {
    _delay(0, [this] { setSkillState(STATE_END); });
}

void SkillAnimationController::_startOperation() {}
void SkillAnimationController::_triggerBody(nlohmann::json&) {}
void SkillAnimationController::_showResolveAnimation(nlohmann::json&) {}
void SkillAnimationController::_showElementHit(nlohmann::json&) {}
void SkillAnimationController::_showCopyMove(nlohmann::json&) {}
void SkillAnimationController::_showSkillClips(nlohmann::json&) {}
bool SkillAnimationController::_handOffToMovie(nlohmann::json&) { return false; }
void SkillAnimationController::_onMovieBack() {}
bool SkillAnimationController::_listenOnce(platform::EventDispatcher&) { return false; }
void SkillAnimationController::_veilDown() {}
void SkillAnimationController::_removeListeners() {}

}  // namespace zentrove
