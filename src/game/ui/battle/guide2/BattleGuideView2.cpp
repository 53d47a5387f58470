/*
 * Runs the screen of a scripted two-round battle in which the player is led from one permitted
 * move to the next. lockMyCard points at the wanted card, _onClickMyCard takes it and moves the
 * pointer to the confirm button, and _startFightRequest answers the confirm with canned commands.
 * The round is read from the shared duel record and the step from the BattleGuideController2
 * instance, so both must be current when a tap arrives. Between moves the animation lock holds
 * taps back.
 */
#include "game/ui/battle/guide2/BattleGuideView2.h"

#include <utility>

#include "engine/event/CEventBus.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/guide2/controller/BattleGuideController2.h"
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::battleguide2 {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

namespace {

// The animation lock: every tap is caught but on this rectangle.
void setAnimationLock() { GuideManager::inst().manuLock(561.95, 574.4, 107, 53, 0, ""); }

// Looks at direct children only and gives null for a missing panel or one that is not a container.
// takeOff and setButtonEnabled ignore null, so callers pass the result on unchecked.
std::shared_ptr<DisplayObject> panelChild(const BattleView::ClipPtr& panel, const std::string& name) {
    auto* c = panel && panel->isContainer() ? static_cast<DisplayObjectContainer*>(panel.get()) : nullptr;
    return c ? c->getChildByName(name) : nullptr;
}

void takeOff(const std::shared_ptr<DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

// A button locked or given back: it takes taps and is lit, or neither.
void setButtonEnabled(const std::shared_ptr<DisplayObject>& button, bool enabled) {
    if (!button) return;
    button->setMouseEnabled(enabled);
    button->setFilters(enabled ? CImageUtils::Filters{} : CImageUtils::GetBrigtnessFilter());
}

}  // namespace

BattleGuideView2::BattleGuideView2(ClipPtr clip) : BattleView(std::move(clip)) {}

BattleGuideView2::~BattleGuideView2() = default;

void BattleGuideView2::_initView() {
    BattleView::_initView();
    // No escape, entrust or settings in a scripted battle.
    if (battleGpuView && battleGpuView->contentSprite()) {
        for (const char* name : {"escapeButton", "entrustButton", "cancelEntrustButton", "settingButton"}) {
            auto button = platform::display::findDescendant(battleGpuView->contentSprite().get(), name);
            if (!button) continue;
            // Taken off its parent before dispose, so the tree is not left with a disposed child.
            takeOff(button);
            button->dispose();
        }
    }
    // Once taken, the card stays taken; abuse and inspire are not offered.
    takeOff(panelChild(_chooseNumPanel, "abuseButton"));
    takeOff(panelChild(_chooseNumPanel, "abuseSelectedButton"));
    takeOff(panelChild(_chooseNumPanel, "inspireButton"));
    takeOff(panelChild(_chooseNumPanel, "inspireSelectedButton"));
    if (auto close = panelChild(_chooseNumPanel, "closeButton")) close->setVisible(false);

    auto& bus = CEventBus::sharedBus();
    // The opponent's card dialog must be tappable; the lock comes back when it closes.
    _oppoDialogListening.listen(bus, "KBattlePopOppoCardLayer", [] { GuideManager::inst().unlock(); });
    _oppoDialogListening.listen(bus, "KBattleCloseOppoCardLayer", [] { setAnimationLock(); });
}

void BattleGuideView2::dispose() {
    if (disposed()) return;
    _oppoDialogListening.clear();
    _guide.cancel();
    _guide.hide();
    // The pointer is not owned; clearing it makes a canned step that still runs stop with a
    // warning instead of calling the controller.
    netController = nullptr;
    BattleView::dispose();
}

// Gives 0 without a duel. lockMyCard then shows no pointer, but code that asks only whether this
// is round 1 treats 0 like round 2.
int BattleGuideView2::currentRound() const {
    auto duel = CDataModuleDuel::current();
    return duel ? duel->currentRound() : 0;
}

void BattleGuideView2::lockMyCard() {
    // Lifts the lock left by the last confirm; while it stands, a tap on the wanted card would be
    // caught.
    GuideManager::inst().unlock();
    if (currentRound() == 1) {
        showGuidePointer(_guide, FRAME_TAKE_SECOND_CARD);
    } else if (currentRound() == 2) {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_2_4");
        showGuidePointer(_guide, FRAME_TAKE_FIRST_CARD);
    }
}

void BattleGuideView2::setSoldierButtonsEnabled(bool enabled) {
    setButtonEnabled(panelChild(_chooseNumPanel, "plusButton"), enabled);
    setButtonEnabled(panelChild(_chooseNumPanel, "minusButton"), enabled);
}

void BattleGuideView2::lockStartFightButton() {
    // The slider's release handler is called by hand and first, so the button states set below
    // have the last word. Plus and minus are then off, which keeps the number from being changed
    // with them before the confirm.
    _onSodierSliderUp(nullptr);
    setButtonEnabled(panelChild(_chooseNumPanel, "startFightButton"), true);
    setSoldierButtonsEnabled(false);
    showGuidePointer(_guide, currentRound() == 1 ? FRAME_CONFIRM_ROUND1 : FRAME_CONFIRM_ROUND2);
}

bool BattleGuideView2::_onClickMyCard(BattleCardView* view) {
    if (!view) return false;
    const int round = currentRound();
    // Counted from 0: round 1 wants index 1, round 2 wants index 0.
    const int index = view->cardIndex();
    auto& script = BattleGuideController2::o();
    if (round == 1) {
        // Round 1 is answered with the second card only; the other refuses the tap silently.
        if (index != 1) return false;
        // A second tap on the card finds the step already moved on, so it neither counts the event
        // again nor skips a step; it still reaches the base.
        if (script.guideStep == BattleGuideController2::GUIDESTEP_LOCKMYCARD) {
            UmengameManager::Event("EVENT_BATTLE_GUIDE_2_2");
            script.nextStep();
            lockStartFightButton();
        }
    } else if (round == 2 && index == 0) {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_2_5");
        lockStartFightButton();
    }
    // Round 2's used second card opens its details through the base.
    return BattleView::_onClickMyCard(view);
}

// The arguments are unnamed because the choice does not matter: the round alone decides which
// commands follow.
void BattleGuideView2::_startFightRequest(int, int, bool, bool) {
    // Nothing goes to a server: the canned answer follows the confirm.
    setButtonEnabled(_soldierSliderButton, true);
    setSoldierButtonsEnabled(true);
    _guide.hide();
    // Set after the pointer is hidden and kept while the canned answer plays, until lockMyCard or
    // the opponent's card dialog lifts it.
    setAnimationLock();
    auto& script = BattleGuideController2::o();
    if (currentRound() == 1) {
        script.nextStep();
        UmengameManager::Event("EVENT_BATTLE_GUIDE_2_3");
        feedInSteps({&BattleGuideNetController2::simulateRoundEnd,
                     &BattleGuideNetController2::simulateRound2BroadcastDuel,
                     &BattleGuideNetController2::simulateRound2Start});
    } else {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_2_6");
        script.nextStep();
        feedInSteps({&BattleGuideNetController2::simulateRound2OppoChoose,
                     &BattleGuideNetController2::simulateRound2End, &BattleGuideNetController2::simulateDuelEnd});
    }
}

void BattleGuideView2::feedInSteps(std::vector<void (BattleGuideNetController2::*)()> steps) {
    // Each step is a timer of this view, so leaving the battle drops what is left.
    auto run = std::make_shared<std::function<void(size_t)>>();
    // The function refers to itself weakly, as a strong reference would form a cycle and never be
    // freed. The waiting timer holds the strong one. With three steps, index 0 runs after 1000 ms,
    // 1 and 2 follow in timers of 0 ms, and index 3 returns, which lets the function go.
    std::weak_ptr<std::function<void(size_t)>> weakRun = run;
    *run = [this, steps = std::move(steps), weakRun](size_t i) {
        if (i >= steps.size()) return;
        // Asked before every step, since the controller may have gone while the timer waited.
        if (!netController) {
            CToolLog::o().warn("[BattleGuideView2] no command controller for the canned answer");
            return;
        }
        (netController->*steps[i])();
        // The command just run may have closed this screen; no further timer is then set on it.
        if (disposed()) return;
        if (auto next = weakRun.lock()) later(0, [next, i] { (*next)(i + 1); });
    };
    later(CANNED_ANSWER_DELAY_MS, [run] { (*run)(0); });
}

void BattleGuideView2::_showNormalRuleTip() { showRuleTip(RULE_TIP_TURN); }

void BattleGuideView2::_showSoldierRuleTip() {
    showRuleTip(currentRound() == 1 ? RULE_TIP_ROUND1_CARD : RULE_TIP_ROUND2_CARD);
}

}  // namespace zentrove::battleguide2
