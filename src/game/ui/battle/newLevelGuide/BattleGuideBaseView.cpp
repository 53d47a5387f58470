/*
 * Adapts the battle screen to the first story levels: it removes controls they don't use, lays
 * guide frames over the battle and plays voice-overs. Level screens derive from it and override
 * the hint methods they need. The guide frames end with the screen, while the voice-over handle is
 * shared by the whole program.
 */
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"

#include <utility>

#include "engine/sound/CSoundManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace zentrove::newLevelGuide {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

namespace {

// Searches the whole tree under root and only hides the match, so it stays in place for code that
// looks it up later.
void hideNamed(const std::shared_ptr<DisplayObject>& root, const char* name) {
    if (!root) return;
    if (auto b = platform::display::findDescendant(root, name)) b->setVisible(false);
}

// Looks at direct children only and removes the match from the panel. The container test is what
// makes the static_cast valid.
void takeOffNamed(const std::shared_ptr<DisplayObject>& panel, const char* name) {
    if (!panel || !panel->isContainer()) return;
    auto* box = static_cast<DisplayObjectContainer*>(panel.get());
    if (auto b = box->getChildByName(name)) box->removeChild(b);
}

}  // namespace

BattleGuideBaseView::BattleGuideBaseView(ClipPtr clip) : BattleGuideBaseView(std::move(clip), GUIDE_CLIP) {}

// The level is read once, here, so the battle's parameters have to be set before the screen is
// built.
BattleGuideBaseView::BattleGuideBaseView(ClipPtr clip, const char* guideClip)
    : BattleView(std::move(clip)), _guide(guideClip), _level(BattleParams::level()) {}

BattleGuideBaseView::~BattleGuideBaseView() = default;

void BattleGuideBaseView::_initView() {
    // Set first: the base then adds no unlock hint of its own.
    hasGuide = true;
    // Has to precede the look-ups below, which work on the finished screen; a part or button that
    // is absent is passed over.
    BattleView::_initView();
    if (battleGpuView) {
        auto root = battleGpuView->shared_from_this();
        hideNamed(root, "entrustButton");
        hideNamed(root, "cancelEntrustButton");
    }
    // No abuse or inspire in these levels.
    takeOffNamed(_chooseNumPanel, "abuseButton");
    takeOffNamed(_chooseNumPanel, "inspireButton");
}

void BattleGuideBaseView::_entrust() {
    BattleView::_entrust();
    hideGuide();
}

bool BattleGuideBaseView::hidesNoGroupMarks() const {
    return _level == "1-1-1" || _level == "1-2-1" || _level == "1-3-1";
}

void BattleGuideBaseView::_showNoGroupTipWithCardList(
    const std::vector<std::shared_ptr<Card>>& cardList,
    const std::vector<std::shared_ptr<BattleCardView>>& cardViewList) {
    if (!hidesNoGroupMarks()) {
        BattleView::_showNoGroupTipWithCardList(cardList, cardViewList);
        return;
    }
    // The base is not called for these levels; marks already showing are hidden as well.
    for (const auto& view : cardViewList)
        if (view) view->hideNoGroupTip();
}

void BattleGuideBaseView::hideBigCardSkillTip() {
    if (_bigCard && _bigCard->skillTip()) _bigCard->skillTip()->setVisible(false);
}

std::shared_ptr<Round> BattleGuideBaseView::myTurnRound() const {
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    return round && round->isMyTurn() ? round : nullptr;
}

DisplayObjectPtr BattleGuideBaseView::showGuide(int frame) {
    if (disposed()) return nullptr;
    return showGuidePointer(_guide, frame);
}

void BattleGuideBaseView::showClickGuide(int frame, std::function<void()> callback) {
    // On a disposed screen the callback is dropped, not called, so a caller must not count on it
    // to go on.
    if (disposed()) return;
    _guide.showTapCard(frame, std::move(callback));
}

void BattleGuideBaseView::hideGuide() { _guide.hide(); }

// An override that shows a hint takes over the duty to call back; otherwise whoever waits for the
// callback stays stuck. The same holds for the two hints below.
void BattleGuideBaseView::showStrengthGuide(std::function<void()> callback) {
    if (callback) callback();
}

void BattleGuideBaseView::showPowerGuide(std::function<void()> callback) {
    if (callback) callback();
}

void BattleGuideBaseView::showSkillGuide(std::function<void()> callback) {
    if (callback) callback();
}

void BattleGuideBaseView::dispose() {
    if (disposed()) return;
    // The clip outlives the battle; what it still owes this screen does not.
    _guide.cancel();
    _guide.hide();
    BattleView::dispose();
}

// ---- voice-overs -----------------------------------------------------------

namespace {
// Created on first use and owned by no screen; playGuideSound and current() both work on this one
// handle.
std::shared_ptr<QELSoundLoader>& voiceHandle() {
    static std::shared_ptr<QELSoundLoader> handle;
    return handle;
}
}  // namespace

const std::shared_ptr<QELSoundLoader>& GuideController::current() { return voiceHandle(); }

std::shared_ptr<QELSoundLoader> GuideController::playGuideSound(int soundid, double starttime) {
    auto& handle = voiceHandle();
    // Stopped before the handle is replaced, since afterwards the old sound could no longer be
    // reached from here.
    if (handle) handle->stop();
    // Each sound gets a new loader, so a caller who kept an earlier handle cannot stop the later
    // sound with it.
    handle = std::make_shared<QELSoundLoader>();
    // The name is the prefix plus the number: soundid 3 plays "guide3".
    handle->takeChannel(
        CSoundManager::getInstance().playSoundByName("guide" + std::to_string(soundid), 1, 1, starttime));
    return handle;
}

}  // namespace zentrove::newLevelGuide
