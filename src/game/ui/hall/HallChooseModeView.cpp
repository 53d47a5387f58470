/*
 * Prepares the art when the view initializes, draws the two locks and wires the buttons, then
 * turns each tap into a module change or a message. The locks are drawn once from the flags of
 * that moment, while the tap handlers ask ButtonService afresh. A mode unlocked in the meantime
 * can therefore be entered although its lock is still drawn.
 */
#include "game/ui/hall/HallChooseModeView.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/xdata/XDataTable.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

constexpr const char* kHall = "CModuleHall";
constexpr const char* kFree = "CModuleHallFree";
constexpr const char* kLadder = "CModuleHallLadder";
constexpr const char* kArena = "CModuleHallArena";
constexpr const char* kLockText = "ladderLockText";

// A missing level is logged and becomes an empty string, which showLocked takes as having no value
// to fill in.
std::string levelText(const std::optional<double>& level, const char* what) {
    if (!level) {
        CToolLog::o().warn(std::string("[HallChooseModeView] xdata gives no unlock level of the ") + what);
        return "";
    }
    return LooseValue::text(Json(*level));
}

void showLocked(const char* key, const std::string& level = "") {
    // Level 12 is passed on as value1 = "12"; an empty level passes null parameters instead of a
    // blank value1.
    const Json params = level.empty() ? Json(nullptr) : Json{{"value1", level}};
    MessageBox::popWithData(CToolLanguage::o().getLanguageString(key, params));
}

}  // namespace

HallChooseModeView::HallChooseModeView(DisplayObjectPtr clip) : QCpuLayer(NAME), _clip(std::move(clip)) {
    setName(NAME);
}

std::string HallChooseModeView::ladderLevel() {
    return levelText(XDataTable::levelAt(XDataTable::rows(), 2), "ladder");
}

std::string HallChooseModeView::arenaLevel() {
    return levelText(XDataTable::levelOf(XDataTable::rows(), "arenaUnlock"), "arena");
}

// Gives null after a warning when the art lacks the part, so callers must test the result.
DisplayObjectPtr HallChooseModeView::_part(const std::string& name) const {
    auto part = platform::display::findDescendant(_clip, name);
    if (!part) CToolLog::o().warn("[HallChooseModeView] the mode choice has no " + name);
    return part;
}

void HallChooseModeView::onInitialize() {
    if (!_clip) {
        CToolLog::o().error("[HallChooseModeView] no art to show");
        // The base class is still initialized without art, so the layer finishes its start as an
        // empty view.
        QCpuLayer::onInitialize();
        return;
    }
    CFontUtils::setEmbeddedFontsInTree(_clip);
    addChild(_clip);
    const auto& flags = ButtonService::inst();
    _drawLock("ladderMC", "ladderLock", flags.ladderFightUnlocked(), ladderLevel());
    _drawLock("arenaMC", "arenaLock", flags.arenaFightUnlocked(), arenaLevel());

    auto wire = [this](const char* name, auto fn) {
        // A button the art lacks is skipped after the warning from _part, and the others still
        // work.
        if (auto b = _part(name)) _listening.listen(*b, MouseEvent::CLICK, std::move(fn));
    };
    wire("closeButton", [] { CEngine::exitModule(kHall); });
    wire("freeButton", [this] { _onFree(); });
    wire("ladderButton", [this] { _onLadder(); });
    wire("arenaBtn", [this] { _onArena(); });
    // Only the arena's button takes the tap, not the clip around it.
    if (auto arena = _part("arenaMC")) arena->setMouseEnabled(false);
    QCpuLayer::onInitialize();
}

void HallChooseModeView::_drawLock(const char* modeName, const char* lockName, bool unlocked,
                                   const std::string& level) {
    auto mode = _part(modeName);
    auto lock = _part(lockName);
    // An empty filter list takes away any grey left on the clip, so the unlocked case needs no
    // branch of its own.
    if (mode) mode->setFilters(unlocked ? CImageUtils::Filters{} : CImageUtils::GetGreyFilter());
    if (!lock) return;
    lock->setVisible(!unlocked);
    if (unlocked) return;
    // The lock's own flag does not cover its children, so a container needs both switches before
    // taps pass through to what lies beneath it.
    lock->setMouseEnabled(false);
    if (auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(lock.get())) box->setMouseChildren(false);
    auto label = platform::display::findDescendant(lock, kLockText);
    // The label is written only while the mode is locked; with the lock hidden its text does not
    // matter.
    if (auto* tf = dynamic_cast<platform::display::TextField*>(label.get())) CFontUtils::setEmbeddedFonts(*tf, level);
    else CToolLog::o().warn(std::string("[HallChooseModeView] ") + lockName + " has no " + kLockText);
}

void HallChooseModeView::_onFree() {
    if (!ButtonService::inst().freeFightUnlocked()) return showLocked("FREE_LOCKED");
    CEngine::enterModule(kFree);
}

void HallChooseModeView::_onLadder() {
    if (!ButtonService::inst().ladderFightUnlocked()) return showLocked("LADDER_LOCKED_NEW", ladderLevel());
    CEngine::enterModule(kLadder);
}

void HallChooseModeView::_onArena() {
    if (!ButtonService::inst().arenaFightUnlocked()) {
        // The label's own text, as the player reads it.
        auto lock = platform::display::findDescendant(_clip, "arenaLock");
        // The message quotes the label drawn by _drawLock and turns to the table's level only when
        // the lock or its label is missing.
        auto label = lock ? platform::display::findDescendant(lock, kLockText) : nullptr;
        auto* tf = dynamic_cast<platform::display::TextField*>(label.get());
        return showLocked("ARENA_LOCKED", tf ? tf->text() : arenaLevel());
    }
    CEngine::enterModule(kArena);
}

// The handlers capture this, so they are dropped before the view goes.
void HallChooseModeView::onDispose() { _listening.clear(); }

}  // namespace zentrove
