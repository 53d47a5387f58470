#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/func/CSystemEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/OwnedTimers.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class SelectSortMenu;

// The drop-down bar of the four card filters (level, race, element, rarity)
// of a sorted card list. Found in the bar's art by name: filterLevelBtn,
// filterRaceBtn, filterAttrBtn, filterRarityBtn and their captions
// filter*BtnText. A button or its caption, tapped while the bar shows, hides
// it and opens that filter's list; any other tap on the screen hides it.
// Hidden at start. The menu must outlive the bar.
class SelectFilterBar {
public:
    SelectFilterBar(SelectSortMenu& menu, platform::display::DisplayObjectPtr bar);
    ~SelectFilterBar();
    SelectFilterBar(const SelectFilterBar&) = delete;
    SelectFilterBar& operator=(const SelectFilterBar&) = delete;

    // Shows a hidden bar or hides a shown one on the next turn of the loop,
    // after the screen-wide tap rule has seen the tap that asked for it.
    void toggle();
    void hide();
    bool shown() const;
    const platform::display::DisplayObjectPtr& bar() const { return _bar; }

private:
    void onStageClick(platform::display::MouseEvent& e);
    void openFilter(int type);

    SelectSortMenu& _menu;
    platform::display::DisplayObjectPtr _bar;
    std::vector<platform::display::DisplayObjectPtr> _targets;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    CSystemEvent::MouseFn _stageClick;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
