#include "game/ui/battle/controller/BattleAnimationController.h"

#include "engine/event/CEventBus.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "platform/Runtime.h"

namespace zentrove {

BattleAnimationController::BattleAnimationController(BattleView* battleView) : _viewRaw(battleView) {}

BattleAnimationController::~BattleAnimationController() { _stop(); }

BattleView* BattleAnimationController::_battleView() const {
    if (_viewHeldWeakly) return _viewRef.expired() ? nullptr : _viewRaw;
    return _viewRaw;
}

platform::TimerId BattleAnimationController::_delay(double ms, std::function<void()> fn) {
    auto* rt = platform::Runtime::current();
    if (!rt) return 0;
    auto id = rt->timers().setTimeout(ms, _guard.wrap(std::move(fn)));
    _timers.push_back(id);
    return id;
}

void BattleAnimationController::_stop() {
    auto* rt = platform::Runtime::current();
    if (rt)
        for (auto id : _timers) rt->timers().clearTimer(id);
    _timers.clear();
    _guard.reset();
}

void BattleAnimationController::start() {
    setState(STATE_START);
    _self = weak_from_this().lock();
}

void BattleAnimationController::end() {
    auto keep = std::move(_self);
    CEventBus::sharedBus().dispatchEventWith("KBattleNetCommandComplete");
    CEventBus::sharedBus().dispatchEventWith("KBattleAllAnimEnd");
}

void BattleAnimationController::_hideSelected() { _onHideSelectedEnd(); }
void BattleAnimationController::_onHideSelectedEnd() {}
void BattleAnimationController::_playSkillAnim() {}
void BattleAnimationController::_onAllSkillEnd(platform::Event&) {}

}  // namespace zentrove
