/*
 * Leads the player through one scripted battle: take the card, choose soldiers, confirm, then tap
 * through the strength and attack frames. The script's operations show frames of one guide clip,
 * and the taps move the script on. The confirm sends nothing out; after a wait the net controller
 * plays the opponent's choice, the round end and the duel end. A lock outside this screen holds
 * back taps between steps, so it has to be released before a tap is wanted and again when the
 * screen goes.
 */
#include "game/ui/battle/guide/BattleGuideView.h"

#include <utility>

#include "engine/event/CEventBus.h"
#include "engine/ui/func/CImageUtils.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/guide/controller/BattleGuideController.h"
#include "game/ui/battle/guide/controller/BattleGuideNetController.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove::battleguide {

using platform::display::DisplayObjectContainer;

namespace {

// Frames of the guide clip, numbered in the order the battle reaches them.
constexpr int FRAME_TAP_CARD = 1;
constexpr int FRAME_CARD_TAKEN = 2;
constexpr int FRAME_CHOOSE_SOLDIERS = 3;
constexpr int FRAME_SOLDIERS_CHOSEN = 4;
constexpr int FRAME_CONFIRM = 5;
constexpr int FRAME_STRENGTH = 6;
constexpr int FRAME_ATTACK = 7;
constexpr int RULE_TIP_TURN = 1;
constexpr int RULE_TIP_CARD_TAKEN = 2;

// Detaches a direct child by name; a missing panel or child is passed over.
void takeOff(const std::shared_ptr<platform::display::DisplayObject>& panel, const char* name) {
    auto* box = dynamic_cast<DisplayObjectContainer*>(panel.get());
    if (!box) return;
    if (auto b = box->getChildByName(name)) box->removeChild(b);
}

}  // namespace

BattleGuideView::BattleGuideView(ClipPtr clip) : BattleView(std::move(clip)) {}

BattleGuideView::~BattleGuideView() = default;

void BattleGuideView::_initView() {
    // Set first: the base then adds no unlock hint of its own.
    hasGuide = true;
    BattleView::_initView();
    // No escape, entrust or settings: the battle ends only through its closing tip.
    if (battleGpuView && battleGpuView->contentSprite()) {
        const auto& content = battleGpuView->contentSprite();
        for (const char* name : {"escapeButton", "entrustButton", "cancelEntrustButton", "settingButton"}) {
            auto b = platform::display::findDescendant(content, name);
            if (!b) continue;
            // Detached before it is disposed, so the tree does not keep a disposed button.
            if (auto* holder = b->parent()) holder->removeChild(b);
            b->dispose();
        }
    }
    takeOff(_chooseNumPanel, "abuseButton");
    takeOff(_chooseNumPanel, "inspireButton");
    // Once taken, the card cannot be put back.
    if (auto* panel = dynamic_cast<DisplayObjectContainer*>(_chooseNumPanel.get()))
        if (auto close = panel->getChildByName("closeButton")) close->setVisible(false);
    auto& bus = CEventBus::sharedBus();
    _dialogWatch.listen(bus, "KBattlePopOppoCardLayer", [this] {
        // Its confirm button must take the tap.
        if (!disposed()) unlock();
    });
    _dialogWatch.listen(bus, "KBattleCloseOppoCardLayer", [this] {
        if (!disposed()) animationLock();
    });
}

void BattleGuideView::dispose() {
    if (disposed()) return;
    // Listeners and tap continuations go first, so nothing that fires during the rest of the
    // disposal runs on a half-closed screen.
    _dialogWatch.clear();
    _own.cancelAll();
    // The clip outlives the battle; what it still owes this screen does not.
    _guide.cancel();
    _guide.hide();
    // The pointer is dropped, not deleted; feedAnswer tests it before each use.
    netController = nullptr;
    // Left before the closing tip freed the screen: the lock must not outlive the battle.
    if (_holdsLock) unlock();
    BattleView::dispose();
}

std::shared_ptr<BattleBigCardView> BattleGuideView::_createBattleBigCardView() {
    return std::make_shared<BattleGuideBigCardView>();
}

// Points at the card without moving the script; _onClickMyCard does that once the card is taken.
void BattleGuideView::lockMyCard() {
    if (disposed()) return;
    showGuidePointer(_guide, FRAME_TAP_CARD);
}

bool BattleGuideView::_onClickMyCard(BattleCardView* view) {
    const bool taken = BattleView::_onClickMyCard(view);
    auto& script = BattleGuideController::o();
    // Both tests matter: a tap the base refused does not advance the script, and neither does one
    // made at another step.
    if (taken && script.guideStep == BattleGuideController::GUIDESTEP_LOCKMYCARD) {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_1_2");
        unlock();
        script.nextStep();
        // The soldier step waits for a tap on this frame; wrapping the continuation in _own lets
        // dispose cancel it.
        _guide.showTapCard(FRAME_CARD_TAKEN, _own.wrap([this] { lockSoldierNumButton(); }));
    }
    return true;
}

// Look and tapping are set apart, because a button can be dark and still usable. With dimmed false
// the filters are emptied, which restores the normal look.
void BattleGuideView::dim(const char* button, bool dimmed, bool takesTaps) const {
    auto* panel = dynamic_cast<DisplayObjectContainer*>(_chooseNumPanel.get());
    auto b = panel ? panel->getChildByName(button) : nullptr;
    if (!b) return;
    b->setFilters(dimmed ? CImageUtils::GetBrigtnessFilter() : CImageUtils::Filters{});
    b->setMouseEnabled(takesTaps);
}

void BattleGuideView::lockSoldierNumButton() {
    if (disposed()) return;
    UmengameManager::Event("EVENT_BATTLE_GUIDE_1_3");
    // The confirm stays closed until lockStartFightButton opens it, so it cannot be tapped before
    // the soldier step is done.
    dim("startFightButton", true, false);
    showGuidePointer(_guide, FRAME_CHOOSE_SOLDIERS);
}

void BattleGuideView::lockStartFightButton() {
    if (disposed()) return;
    UmengameManager::Event("EVENT_BATTLE_GUIDE_1_4");
    // Runs the slider's release handler from code, with null in place of an event.
    _onSodierSliderUp(nullptr);
    dim("startFightButton", false, true);
    // Dimmed, yet they still work.
    for (const char* name : {"slideButton", "plusButton", "minusButton"}) dim(name, true, true);
    unlock();
    _guide.showTapCard(FRAME_SOLDIERS_CHOSEN, _own.wrap([this] {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_1_5");
        showGuidePointer(_guide, FRAME_CONFIRM);
    }));
}

void BattleGuideView::animationLock() {
    // Remembered so that dispose releases the lock if this screen still holds it, and leaves it
    // alone otherwise.
    _holdsLock = true;
    GuideManager::inst().manuLock(LOCK_X, LOCK_Y, LOCK_WIDTH, LOCK_HEIGHT, 0, "");
}

void BattleGuideView::unlock() {
    _holdsLock = false;
    GuideManager::inst().unlock();
}

// The arguments are ignored, since the answer is scripted whatever was chosen. The soldier buttons
// return to normal and the lock is taken at any step, but the answer is fed from the confirm step
// alone, so a call at a later step brings no second one.
void BattleGuideView::_startFightRequest(int, int, bool, bool) {
    // Nothing goes to a server: the script answers.
    UmengameManager::Event("EVENT_BATTLE_GUIDE_1_6");
    for (const char* name : {"slideButton", "plusButton", "minusButton"}) dim(name, false, true);
    animationLock();
    auto& script = BattleGuideController::o();
    if (script.guideStep != BattleGuideController::GUIDESTEP_LOCKSTARTFIGHT) return;
    _guide.hide();
    script.nextStep();
    // Cancelled with the screen: no canned answer reaches a battle that has gone.
    later(ANSWER_DELAY_MS, [this] { feedAnswer(); });
}

// Plays the three answers in order, the second and third each behind a zero delay, so that one
// call has returned before the next is made. The controller is tested each time because dispose
// may have cleared it in between.
void BattleGuideView::feedAnswer() {
    if (!netController) return;
    netController->simulateOppoChoose();
    later(0, [this] {
        if (netController) netController->simulateRoundEnd();
        later(0, [this] {
            if (netController) netController->simulateDuelEnd();
        });
    });
}

// Lifts the lock for the tap and puts the frame off by a zero delay. The tap locks again and hides
// the guide before the callback, so the script goes on with taps held back.
void BattleGuideView::showStrengthGuide(std::function<void()> callback) {
    if (disposed()) return;
    unlock();
    // Without mutable the captured callback would be const, and the inner move would copy it.
    later(0, [this, callback = std::move(callback)]() mutable {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_1_7");
        _guide.showTapCard(FRAME_STRENGTH, _own.wrap([this, callback = std::move(callback)] {
            animationLock();
            _guide.hide();
            if (callback) callback();
        }));
    });
}

// Works like the strength step, but shows its frame at once. The callback runs last, after the
// lock is back and the guide hidden, and may be empty.
void BattleGuideView::showAttackGuide(std::function<void()> callback) {
    if (disposed()) return;
    UmengameManager::Event("EVENT_BATTLE_GUIDE_1_8");
    unlock();
    _guide.showTapCard(FRAME_ATTACK, _own.wrap([this, callback = std::move(callback)] {
        UmengameManager::Event("EVENT_BATTLE_GUIDE_1_9");
        animationLock();
        _guide.hide();
        if (callback) callback();
    }));
}

// Shows the tip by its number; the soldier version below differs in that number alone.
void BattleGuideView::_showNormalRuleTip() { showRuleTip(RULE_TIP_TURN); }

void BattleGuideView::_showSoldierRuleTip() { showRuleTip(RULE_TIP_CARD_TAKEN); }

}  // namespace zentrove::battleguide
