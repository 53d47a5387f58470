/*
 * Declares the view of the fragment exchange together with its layout numbers, server routes and
 * state. The constructor takes the art, the starting count, both id lists and the time left;
 * onInitialize then builds the screen and onDispose takes it down. Data moves from _offers through
 * the filters into _shown, and from a tap into _chosen.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

class CReuseScrollGrid;
namespace platform::display {
class Sprite;
class TextField;
}  // namespace platform::display

// The fragment exchange: the timed offers in a grid of two columns, the
// countdown to their change, the filters by faction and rarity, composing a
// card from the chosen offer and the paid refresh of the named offers.
class CardFragmentView : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardFragmentView";
    static constexpr const char* MODULE_NAME = "CModuleFragment";
    static constexpr const char* BUNDLE = "fragment.bundle";
    static constexpr const char* FILTER_CLASS = "card.fragment.filterbar";
    static constexpr const char* ROUTE_COMBINE = "main.cardHandler.combineFragment";
    static constexpr const char* ROUTE_REFRESH = "main.cardHandler.refreshCombineInfo";
    // Two columns take 2 * 352 + 15 = 719 of the 937 width. The height of 455 can touch four rows
    // of 170 at once while scrolling, and four rows of two cells need the 8 renderers; a change of
    // height or cell size has to keep this in step.
    static constexpr int GRID_W = 937, GRID_H = 455, CELL_W = 352, CELL_H = 170, GAP_X = 15, RENDERERS = 8;
    static constexpr double GRID_X = 120, GRID_Y = 96, FILTER_X = 20, FILTER_Y = 480;
    static constexpr int TICK_MS = 1000;

    CardFragmentView(DisplayObjectPtr clip, unsigned fragments, std::vector<std::string> cardlist,
                     std::vector<std::string> vip, unsigned long long leftTime);
    ~CardFragmentView() override;
    std::string className() const override { return NAME; }

    // Gives null when no root holds the name, so callers have to check.
    DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;
    unsigned fragments() const { return _fragments; }
    const Json& offers() const { return _offers; }
    const std::shared_ptr<Json>& shown() const { return _shown; }
    const Json& chosen() const { return _chosen; }
    unsigned long long leftTime() const { return _left; }
    const std::shared_ptr<CReuseScrollGrid>& grid() const { return _grid; }
    const DisplayObjectPtr& filterBar() const { return _filterBar; }
    int faction() const { return _faction; }
    int rarity() const { return _rarity; }

    // As the scroll selector's pick of an option would.
    void onFilterPicked(const Json& option);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void wire(const DisplayObjectPtr& target, std::function<void()> action);
    void setText(const std::string& name, const std::string& text) const;
    void buildOffers(const std::vector<std::string>& cardlist, const std::vector<std::string>& vip);
    void showRows(int type, int value);
    void tick();
    void drawMoney(const Json& account);
    void drawFragments();
    void composeGrey(bool grey);
    void clearChoice();
    void unselectChosen();

    void onSelect(const Json& row);
    void onCompose();
    void compose(Json row);
    void onComposed(const Json& row, const Json& reply);
    void onRefresh();
    void refresh();
    void onRefreshed(const Json& reply);
    void onFilter();
    void hideFilter();
    void openPicker(const std::shared_ptr<Json>& options);

    DisplayObjectPtr _clip;
    DisplayObjectPtr _filterBar;
    DisplayObjectPtr _rule;
    std::shared_ptr<platform::display::Sprite> _backdrop;
    std::shared_ptr<CReuseScrollGrid> _grid;
    unsigned _fragments;
    // The ids given at construction, read once by onInitialize; a refresh builds _offers from its
    // reply and does not store the new lists here.
    std::vector<std::string> _cardlist0, _vip0;
    unsigned long long _left;
    double _price = 0;
    // Kept after the start because a refresh brings only ids, whose rows are looked up here again.
    Json _byCard = Json::object();
    Json _offers = Json::array();
    std::shared_ptr<Json> _shown = std::make_shared<Json>(Json::array());
    // Null while nothing is chosen, otherwise a copy of the row without its onSelect reference;
    // is_object() tells the two apart.
    Json _chosen;
    // The filters in force; 0 means that filter is off.
    int _faction = 0, _rarity = 0;
    std::shared_ptr<Json> _raceOptions, _rarityOptions;
    std::shared_ptr<ParamRef::Callback> _selectHandle, _pickHandle;

    // The targets are not owned and have to outlive their entries, which onDispose clears.
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onAccount, _onAdded;
    LoadingHold _hold;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
