#pragma once
#include <string>

#include "platform/Json.h"
#include "platform/ui/Control.h"
#include "platform/ui/IListItemRenderer.h"
#include "platform/ui/List.h"

namespace zentrove {

// The base of the GPU list's item renderers. It draws nothing itself: a
// subclass draws data in refreshData, which runs in the kit's validation
// pass after data, index or owner changed. A tap selects it, unless the
// owning list scrolled while the touch lasted.
class QELListItem : public platform::ui::Control, public platform::ui::IListItemRenderer {
public:
    static constexpr const char* INVALIDATION_FLAG_DATA = "data";
    static constexpr const char* INVALIDATION_FLAG_SELECTED = "selected";

    QELListItem();
    ~QELListItem() override;
    std::string className() const override { return "QELListItem"; }

    const Json& data() const override { return _data; }
    void setData(const Json& value) override;
    int index() const override { return _index; }
    void setIndex(int value) override;
    platform::ui::List* owner() const override { return _owner; }
    void setOwner(platform::ui::List* value) override;
    bool isSelected() const override { return _isSelected; }
    void setIsSelected(bool value) override;

    virtual void refreshData() {}

    void setItemWidth(double w) { _itemWidth = w; }
    void setItemHeight(double h) { _itemHeight = h; }
    // The stored size, never the size of what the renderer holds.
    double width() const { return _itemWidth; }
    double height() const { return _itemHeight; }
    platform::display::Rectangle localBounds() const override { return {0, 0, _itemWidth, _itemHeight}; }

protected:
    void draw() override;
    virtual void owner_scrollHandler(platform::Event& event);

    int touchPointID = -1;
    bool hasScrolled = false;

private:
    void onTouch(platform::Event& e);

    platform::ui::List* _owner = nullptr;
    int _index = -1;
    Json _data;
    bool _isSelected = false;
    double _itemWidth = 0;
    double _itemHeight = 0;
    platform::Listener _touch, _removed, _ownerScroll;
};

}  // namespace zentrove
