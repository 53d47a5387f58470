#pragma once
#include <functional>
#include <memory>

#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/CReuseGrid.h"
#include "engine/ui/cpu/CScrollContainer.h"
#include "platform/Json.h"

namespace zentrove {

// A scroll container whose content is a CReuseGrid drawn by a fixed set of
// renderers: the renderer in slot k mod N shows item k while its cell is in
// the window. Items can be taken out or put in without redrawing renderers
// whose item only moved.
class CReuseScrollGrid : public CScrollContainer {
public:
    using RendererFactory = std::function<std::shared_ptr<CListItemRender>()>;

    CReuseScrollGrid(int width = 100, int height = 100, int dir = 1, int count = 5, int itemWidth = 50,
                     int itemHeight = 50, int xgap = 10, int ygap = 10, bool bounce = true,
                     std::optional<Rectangle> scrollRect = std::nullopt,
                     platform::display::DisplayObjectPtr externalContainer = nullptr,
                     CSystemEvent::MouseFn externalMouseUpFunc = nullptr);
    std::string className() const override { return "CReuseScrollGrid"; }

    CReuseGrid& getGrid() { return *grid; }
    void initReuseItem(int reuseItemNum);
    void reload();
    void addUnit(const platform::display::DisplayObjectPtr& data, bool update = true);
    void removeUnit(const platform::display::DisplayObjectPtr& data, bool refresh = false, bool ifdestroy = true);
    void scrollToIndex(unsigned index, int offset = 0, int ms = 100, std::function<void()> cb = nullptr);
    void scrollToNext(int ms = 100, std::function<void()> cb = nullptr);
    void scroll(int dist, int ms = 1000);
    void scrollToEnd(int dist, int ms = 1000);
    const std::vector<platform::display::DisplayObjectPtr>& units() const { return grid->units; }
    void clearAllUnits() { grid->clearAllUnits(); }
    void reload_removeItemAtIndex(int index);
    void reload_addItemAtIndex(int index);
    void destroy() override;
    void SetActive(bool flag);
    unsigned getPrevItemCount(double offset = 0.5) const;
    int reuseItemNum() const { return _reuseItemNum; }

    // The items; the caller owns the array and changes it before asking the grid to follow.
    std::shared_ptr<Json> dataProvider;
    // How renderers are made: the factory when set, else the class's maker.
    RendererFactory itemRenderClass;
    RendererFactory itemRendererFactory;

    // Whether an item counts as something to draw (not null, false, 0 or empty).
    static bool isPresent(const Json& item);

protected:
    void onPositionChange() override;
    void refreshItems(bool refreshAll = false);
    std::pair<double, double> measureTarget() const override;

    std::shared_ptr<CReuseGrid> grid;
    int scrollDirection = 1;
    int _reuseItemNum = 0;
    unsigned _scrollItemWidth = 0;
    unsigned _scrollItemHeight = 0;

private:
    int itemCount() const;
    CListItemRender* rendererAt(size_t slot) const;
    // Gives every renderer a slot, in the slot order the remove/insert rules asked for.
    void reslot(const std::vector<int>& wantedSlot);
};

}  // namespace zentrove
