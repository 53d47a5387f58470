#include "game/ui/battle/controller/BattleAnimationController.h"

#include <algorithm>

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/controller/DuelSeat.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

namespace {
constexpr int GUIDE_LEVEL = 7;

// Started sequences not finished yet.
std::vector<std::shared_ptr<BattleAnimationController>>& live() {
    static std::vector<std::shared_ptr<BattleAnimationController>> l;
    return l;
}

double speed() {
    const double s = DuelSeat::battleSpeed();
    return s > 0 ? s : 1;
}

std::shared_ptr<BattleCardView> cardView(const std::string& name) {
    return SpriteController::o().getSpriteAs<BattleCardView>(name);
}
}  // namespace

BattleAnimationController::BattleAnimationController(BattleView* battleView) : _viewRaw(battleView) {
    if (battleView) {
        _viewRef = battleView->weak_from_this();
        _viewHeldWeakly = !_viewRef.expired();
    }
}

BattleAnimationController::~BattleAnimationController() {
    _removeListeners();
    _clearTimers();
}

void BattleAnimationController::resetStatics() {
    auto gone = std::move(live());
    live().clear();
}

BattleView* BattleAnimationController::_battleView() const {
    if (_viewHeldWeakly) return _viewRef.expired() ? nullptr : _viewRaw;
    return _viewRaw;
}

platform::TimerId BattleAnimationController::_delay(double ms, std::function<void()> fn) {
    auto* rt = platform::Runtime::current();
    if (!rt) return 0;
    auto id = rt->timers().setTimeout(ms, _guard.wrap([this, fn = std::move(fn)] {
        // A wait that outlives its screen ends the sequence quietly.
        if (!_battleView()) {
            _stop();
            return;
        }
        fn();
    }));
    _timers.push_back(id);
    return id;
}

void BattleAnimationController::_clearTimers() {
    auto* rt = platform::Runtime::current();
    if (rt)
        for (auto id : _timers) rt->timers().clearTimer(id);
    _timers.clear();
    _guard.reset();
}

void BattleAnimationController::_removeListeners() {
    if (auto view = _listenedView.lock()) {
        if (_cardsOutListener) view->removeEventListener(BattleEvent::One_Anim_End, _cardsOutListener);
        if (_removedListener)
            view->removeEventListener(platform::display::DisplayEvents::REMOVED_FROM_STAGE, _removedListener);
    }
    _cardsOutListener.reset();
    _removedListener.reset();
    _listenedView.reset();
}

void BattleAnimationController::_release() {
    if (auto self = weak_from_this().lock()) std::erase(live(), self);
}

void BattleAnimationController::_stop() {
    _removeListeners();
    _clearTimers();
    if (_skillController) {
        _skillController->removeEventListener(BattleEvent::All_Skill_End, _skillEndListener);
        if (_skillController->running()) _skillController->end();
    }
    _skillController.reset();
    _release();
}

void BattleAnimationController::start() {
    setState(STATE_START);
    if (auto self = weak_from_this().lock()) {
        if (std::find(live().begin(), live().end(), self) == live().end()) live().push_back(self);
    }
    auto* view = _battleView();
    if (!view) {
        CToolLog::o().warn("BattleAnimationController: no battle screen, the round is not closed");
        _stop();
        return;
    }
    _listenedView = view->weak_from_this();
    _removedListener = platform::listener([this] { _stop(); });
    view->addEventListener(platform::display::DisplayEvents::REMOVED_FROM_STAGE, _removedListener);
    _cardsOutListener = platform::listener([this] {
        _cardsOutListener.reset();
        _delay(500 / speed(), [this] { _hideSelected(); });
    });
    view->addOnceListener(BattleEvent::One_Anim_End, _cardsOutListener);
    view->playCardsOut();
}

void BattleAnimationController::end() {
    auto keep = weak_from_this().lock();
    _removeListeners();
    _clearTimers();
    _release();
    CEventBus::sharedBus().dispatchEventWith("KBattleNetCommandComplete");
    CEventBus::sharedBus().dispatchEventWith("KBattleAllAnimEnd");
}

void BattleAnimationController::_hideSelected() {
    const auto choices = DuelSeat::roundChoices(round());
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
    auto left = std::make_shared<int>(2);
    auto one = _guard.wrap([this, left] {
        if (--*left == 0) _delay(500 / speed(), [this] { _onHideSelectedEnd(); });
    });
    card1->hideSelected(one);
    card2->hideSelected(one);
}

void BattleAnimationController::_onHideSelectedEnd() {
    if (state() != STATE_START) return;
    setState(STATE_SKILL_BEFORE);
    _playSkillAnim();
}

void BattleAnimationController::_playSkillAnim() {
    if (DuelSeat::battleType() == GUIDE_LEVEL)
        CToolLog::o().info("SkillGuideController of the training course is not built yet: the plain player plays");
    _skillController = std::make_shared<SkillAnimationController>(_battleView());
    _skillController->operations = DuelSeat::roundOperations(round());
    _skillEndListener = platform::listener(
        std::function<void(platform::Event&)>(_guard.wrap([this](platform::Event& e) { _onAllSkillEnd(e); })));
    _skillController->addOnceListener(BattleEvent::All_Skill_End, _skillEndListener);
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
    _skillController.reset();
    end();
}

}  // namespace zentrove
