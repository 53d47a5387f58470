#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IListItemRenderer.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Scroller.h"

namespace zentrove::platform::ui {

// The kit's list: shows the items of a data collection through item
// renderers made by a factory, placed by a virtual layout (vertical unless
// set). Only the renderers of the items in view exist; those scrolled out are
// kept hidden and reused for the items scrolled in. Items are taken to be of
// the size that the renderers report. A renderer that turns selected selects
// its item in the list ("change" on the list).
class List : public Scroller {
public:
    using RendererFactory = std::function<std::shared_ptr<Control>()>;

    List();
    ~List() override;
    std::string className() const override { return "List"; }

    const std::shared_ptr<ListCollection>& dataProvider() const { return _dataProvider; }
    // A new collection redraws every renderer and clears the selection.
    void setDataProvider(std::shared_ptr<ListCollection> collection);

    // The factory must give controls that are item renderers.
    void setItemRendererFactory(RendererFactory factory);
    const RendererFactory& itemRendererFactory() const { return _factory; }

    ListLayout& layout() { return *_layout; }
    void setLayout(std::shared_ptr<ListLayout> layout);

    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool v);
    int selectedIndex() const { return _selectedIndex; }
    // -1 clears the selection; an index outside the data is ignored.
    void setSelectedIndex(int index);
    Json selectedItem() const;

    // Brings the item to the start of the view (within the scroll range).
    void scrollToDisplayIndex(int index, double duration = 0);

    // The renderers that show items now, in no set order.
    std::vector<std::shared_ptr<Control>> activeRenderers() const;
    // The renderer showing the item at index, or none.
    Control* indexToItemRenderer(int index) const;
    // The renderer showing an item equal to this one, or none.
    Control* itemToItemRenderer(const Json& item) const;
    // Renderers alive, shown or kept for reuse.
    int rendererCount() const { return static_cast<int>(_active.size() + _pool.size()); }

protected:
    void draw() override;
    double contentWidth() const override;
    double contentHeight() const override;

private:
    struct Active {
        int index;
        std::shared_ptr<Control> control;
        IListItemRenderer* renderer;
    };
    // A view without an explicit size takes the content's: the layout then fills none.
    double viewWidthOr0() const { return _explicitWidth >= 0 ? _explicitWidth : 0; }
    double viewHeightOr0() const { return _explicitHeight >= 0 ? _explicitHeight : 0; }
    void refreshRenderers();
    bool obtain(Active& out);
    void recycle(Active& a);
    void dropAll();
    void measure(const Control& c);
    void onCollection(Event& e);
    void onRendererChange(Event& e);

    std::shared_ptr<ListCollection> _dataProvider;
    RendererFactory _factory;
    std::shared_ptr<ListLayout> _layout;
    std::vector<Active> _active;
    std::vector<Active> _pool;
    double _itemWidth = 0, _itemHeight = 0;
    bool _measured = false;
    bool _factoryFailed = false;
    bool _selectable = true;
    int _selectedIndex = -1;
    Listener _collectionListener, _rendererChange;
};

}  // namespace zentrove::platform::ui
