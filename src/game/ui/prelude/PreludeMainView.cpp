/*
 * Runs the training course screen: it wraps the clips g1 to g6 as level buttons and derives
 * buttons, flags and pointer from the guide steps passed so far. The win state is kept in
 * GuideService, not here: onNewLevel advances a step when a won level is pushed, and reflashUI
 * reads the steps again on the next return to the stage. Once the last level is won, closing plays
 * a drama, advances the finishing guide and leaves for the world map.
 */
#include "game/ui/prelude/PreludeMainView.h"

#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/module/prelude/CModulePrelude.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/prelude/PreludeLevelView.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

bool passed(const std::string& guide) { return GuideService::inst().isGuide(guide, 1); }

// Names the step that marks a level as won: level 3 gives "guide_prelude_3_1".
std::string endStep(int levelid) { return "guide_prelude_" + std::to_string(levelid) + "_1"; }

}  // namespace

PreludeMainView::PreludeMainView(DisplayObjectPtr mc) : QCpuLayer(LAYER_NAME), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
}

// Takes a direct child's name or one step of nesting: "titleMC.title" looks for title inside
// titleMC. Only the first dot splits the name.
DisplayObject* PreludeMainView::part(const std::string& name) const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    auto& c = static_cast<DisplayObjectContainer&>(*_mc);
    const auto dot = name.find('.');
    if (dot == std::string::npos) return c.getChildByName(name).get();
    auto* outer = dynamic_cast<DisplayObjectContainer*>(c.getChildByName(name.substr(0, dot)).get());
    return outer ? outer->getChildByName(name.substr(dot + 1)).get() : nullptr;
}

// Ids count from 1, slots from 0. The result is null for an id out of range, for a level whose
// clip or record was missing, and after onDispose has cleared the list.
PreludeLevelView* PreludeMainView::level(int levelid) const {
    return levelid >= 1 && levelid <= static_cast<int>(_levels.size()) ? _levels[levelid - 1].get() : nullptr;
}

void PreludeMainView::onInitialize() {
    CEngine::enterDataModule("CDataPrelude");
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataPrelude>("CDataPrelude");
    const std::vector<PreludeLevel> records = data ? data->data() : CDataPrelude::builtInLevels();
    auto* clip = _mc && _mc->isContainer() ? static_cast<DisplayObjectContainer*>(_mc.get()) : nullptr;
    for (int n = 1; n <= LEVELS; ++n) {
        const std::string name = std::string("g").append(std::to_string(n));
        auto g = clip ? clip->getChildByName(name) : nullptr;
        if (!g || static_cast<int>(records.size()) < n) {
            CToolLog::o().error("PreludeMainView: no " + name + " or no record for level " + std::to_string(n));
            // The empty slot keeps later levels in place: without it level 4 would land in the
            // slot of level 3.
            _levels.push_back(nullptr);
            continue;
        }
        // Read before the view is built, since its constructor takes the clip as its own child.
        // The view then goes in at the clip's old depth.
        const int index = clip->getChildIndex(g.get());
        auto view = std::make_shared<PreludeLevelView>(g, records[n - 1]);
        clip->addChildAt(view, index);
        _levels.push_back(std::move(view));
    }
    for (const char* name : {"descBottom", "titleMC.title"}) {
        if (auto* tf = dynamic_cast<TextField*>(part(name))) CFontUtils::setEmbeddedFonts(*tf);
        else CToolLog::o().error(std::string("PreludeMainView: the course art has no text ") + name);
    }
    hideBottomTxt();
    reflashUI();
    _onClose = platform::listener([] { CEngine::exitModule(CModulePrelude::NAME); });
    if (auto* close = part("closeBtn")) close->addEventListener(MouseEvent::CLICK, _onClose);
    _onPush = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) { onNewLevel(body); }));
    CRemoteCall::o().addEventListener(PUSH_NEW_LEVEL, _onPush);
    _onAdded = platform::listener([this](platform::Event& e) {
        // Only the view's own return (a battle or a scene above popped), not a child laid into it.
        if (e.target() == this) reflashUI();
    });
    addEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    QCpuLayer::onInitialize();
}

void PreludeMainView::onDispose() {
    // Pushes and drama ends that come from here on find the guard reset and do nothing.
    _guard.reset();
    _closingDone.reset();
    _mapShown.reset();
    if (_onPush) CRemoteCall::o().removeEventListener(PUSH_NEW_LEVEL, _onPush);
    _onPush.reset();
    if (_onAdded) removeEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    if (auto* close = part("closeBtn"); close && _onClose) close->removeEventListener(MouseEvent::CLICK, _onClose);
    // Only a hand this screen put up: another screen may have taken it since.
    if (const auto& hand = GuideManager::inst().pointer(); _pointed && hand && hand->parent() == this)
        GuideManager::inst().hideAutoPoint();
    _pointed = 0;
    _levels.clear();
    QCpuLayer::onDispose();
}

void PreludeMainView::hideBottomTxt() {
    if (auto* hint = part("descBottom")) hint->setVisible(false);
}

void PreludeMainView::reflashUI() {
    // Each win settles two buttons: the flag of level n and the click of level n + 1. With levels
    // 1 and 2 won, 1 to 3 are clickable and 4 to 6 are grey. The last level has no successor, so
    // its flag is set after the loop.
    for (int n = 1; n < LEVELS; ++n) {
        auto* l = level(n);
        auto* next = level(n + 1);
        const bool won = passed(endStep(n));
        if (l) won ? l->setComplete() : l->setUncomplete();
        if (next) won ? next->enableClick() : next->disableClick();
    }
    if (auto* last = level(LEVELS)) passed(endStep(LEVELS)) ? last->setComplete() : last->setUncomplete();
    if (auto* first = level(1)) first->enableClick();

    hideBottomTxt();
    if (_pointed) GuideManager::inst().hideAutoPoint();
    _pointed = 0;
    if (passed(endStep(LEVELS)) && !passed(CModulePrelude::FINISHED_GUIDE)) {
        closing();
    } else {
        // Searches down from the last level for one that is not won while the level before it is.
        // With levels 1 and 2 won, k = 5, 4 and 3 are skipped and k = 2 points at level 3. For k =
        // 0 the opening guide stands in for the win before level 1. With no match the hint stays
        // hidden and _pointed stays 0.
        for (int k = LEVELS - 1; k >= 0; --k) {
            const std::string before = k == 0 ? CModulePrelude::OPENING_GUIDE : endStep(k);
            if (!passed(before) || passed(endStep(k + 1))) continue;
            if (auto* target = level(k + 1)) {
                GuideManager::inst().autoPoint(*target, 1, false, false, this);
                _pointed = k + 1;
            }
            if (auto* hint = part("descBottom")) hint->setVisible(true);
            break;
        }
    }
    if (auto* close = part("closeBtn")) close->setVisible(true);
}

void PreludeMainView::closing() {
    // Once: a return to the stage while the closing drama plays must not start it again.
    if (_closing) return;
    _closing = true;
    // The finishing guide advances only when the drama calls back. If the view is disposed
    // earlier, a later view finds the guide still open and enters the closing drama again.
    _closingDone = ParamRef::callback(_guard.wrap([this](const Json&) {
        GuideService::inst().nextGuide(CModulePrelude::FINISHED_GUIDE);
        auto* map = CEngine::sharedEngine().moduleManager().getModule("CModuleWorldMap");
        if (map && map->isEnter()) {
            CEngine::exitModule(CModulePrelude::NAME);
            return;
        }
        // The map calls it once its scene shows; leaving disposes this view, the call keeps the callback.
        _mapShown = ParamRef::callback([](const Json&) { CEngine::exitModule(CModulePrelude::NAME); });
        CEngine::enterModule("CModuleWorldMap", {{"cb", ParamRef::ref(_mapShown)}});
    }));
    CEngine::enterModule("CModuleDRAMA",
                         {{"dramaID", CModulePrelude::CLOSING_DRAMA}, {"callback", ParamRef::ref(_closingDone)}});
}

// Advances the endguideid of the pushed level's record, unless that step is passed already, so a
// repeated push does not advance it twice. reflashUI looks for the name endStep builds, so the two
// must agree for the win to show.
void PreludeMainView::onNewLevel(const Json& body) {
    const Json& data = TableValue::cell(body, "data");
    // With LEVELS at 6, an id of 3 is taken, while 0, 7, 2.5 and a missing levelid are refused.
    const auto id = TableValue::number(TableValue::cell(data, "levelid"));
    // Checked before the cast: a number out of the int range has no int.
    const bool whole = id && *id >= 1 && *id <= LEVELS && *id == std::floor(*id);
    auto* l = whole ? level(static_cast<int>(*id)) : nullptr;
    if (!l) {
        CToolLog::o().warn("PreludeMainView: " + std::string(PUSH_NEW_LEVEL) +
                           " for no training level: " + body.dump());
        return;
    }
    // Drawn when the screen is back on the stage, after the battle.
    if (!passed(l->record().endguideid)) GuideService::inst().nextGuide(l->record().endguideid);
}

}  // namespace zentrove
