/*
 * Connects the filter bar's art to the sort menu and decides when the bar shows. Taps arrive by
 * two routes: click listeners on the buttons and captions, which lead to openFilter, and a
 * stage-wide listener that hides the bar for taps elsewhere. The two must not undo each other, so
 * the stage route ignores taps on the filter targets and toggle waits for the next tick.
 */
#include "game/ui/card/SelectFilterBar.h"

#include <string>

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/SelectSortMenu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;

namespace {

// Climbs from the target through its parents, so the ancestor itself and anything nested in it
// count as within. A target that is not a display object, or is null, gives false.
bool isWithin(const display::DisplayObject* ancestor, const platform::EventDispatcher* target) {
    for (auto* o = dynamic_cast<const display::DisplayObject*>(target); o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

SelectFilterBar::SelectFilterBar(SelectSortMenu& menu, display::DisplayObjectPtr bar)
    : _menu(menu), _bar(std::move(bar)) {
    // Without art nothing is registered: shown stays false, toggle does nothing and the destructor
    // finds no stage listener to remove.
    if (!_bar) {
        CToolLog::o().error("[SelectFilterBar] made without its art; the cards cannot be filtered");
        return;
    }
    _bar->setVisible(false);
    static constexpr struct {
        const char* button;
        const char* caption;
        int type;
        const char* key;
    } kFilters[] = {{"filterLevelBtn", "filterLevelBtnText", C::SSLIST_LEVEL, "SSLIST_LEVEL"},
                    {"filterRaceBtn", "filterRaceBtnText", C::SSLIST_RACE, "SSLIST_RACE"},
                    {"filterAttrBtn", "filterAttrBtnText", C::SSLIST_ATTR, "SSLIST_ATTR"},
                    {"filterRarityBtn", "filterRarityBtnText", C::SSLIST_RARITY, "SSLIST_RARITY"}};
    for (const auto& f : kFilters) {
        auto button = display::findDescendant(_bar, f.button);
        auto caption = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_bar, f.caption));
        if (!button) CToolLog::o().warn(std::string("[SelectFilterBar] the bar has no ") + f.button);
        if (caption) {
            CFontUtils::setEmbeddedFonts(*caption, CToolLanguage::o().getLanguageString(f.key));
            // Hands the caption to the menu, which rewrites it with the option picked later.
            _menu.setFilterCaption(f.type, caption);
        }
        for (const auto& target : {button, std::static_pointer_cast<display::DisplayObject>(caption)}) {
            if (!target) continue;
            const int type = f.type;
            auto l = platform::listener([this, type] { openFilter(type); });
            target->addEventListener(display::MouseEvent::CLICK, l);
            // The pointer kept here is bare; the shared one in _targets keeps the object alive
            // until the destructor has removed its listener.
            _clicks.emplace_back(target.get(), std::move(l));
            _targets.push_back(target);
        }
    }
    _stageClick = CSystemEvent::mouseFn(_timers.wrap([this](display::MouseEvent& e) { onStageClick(e); }));
    CSystemEvent::addStageClick(_stageClick);
}

SelectFilterBar::~SelectFilterBar() {
    // Drops a toggle still waiting for its tick, since its callback uses this object.
    _timers.cancelAll();
    if (_stageClick) CSystemEvent::removeStageClick(_stageClick);
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
}

bool SelectFilterBar::shown() const { return _bar && _bar->visible(); }

void SelectFilterBar::hide() {
    if (_bar) _bar->setVisible(false);
}

// For a shown bar, show becomes false here, and the later hide agrees with what the stage listener
// does. Reading the visibility on the tick instead would find the bar already hidden and open it
// again. For a hidden bar, showing it at once would let the stage listener hide it with the same
// tap.
void SelectFilterBar::toggle() {
    if (!_bar) return;
    // Decided now, applied on the next tick, after the stage listener has seen this tap.
    const bool show = !_bar->visible();
    _timers.after(0, [this, show] {
        if (_bar) _bar->setVisible(show);
    });
}

void SelectFilterBar::onStageClick(display::MouseEvent& e) {
    if (!shown()) return;
    // Hiding here for a filter target could come before its own listener, and openFilter would
    // then find the bar hidden and open nothing.
    for (const auto& t : _targets)
        if (isWithin(t.get(), e.target())) return;
    hide();
}

void SelectFilterBar::openFilter(int type) {
    if (!shown()) return;
    // Hidden before the list opens, so if one tap reaches both a button and its caption, the
    // second call stops at the shown test.
    hide();
    _menu.openFilterList(type);
}

}  // namespace zentrove
