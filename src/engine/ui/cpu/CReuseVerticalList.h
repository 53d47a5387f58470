#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/CVerticalDragWindow.h"
#include "platform/Json.h"

namespace zentrove {

// A window over a column of items of differing heights that draws only a few
// of them: an even number of renderers around the window, recycled through a
// pool as the window moves.
class CReuseVerticalList : public CVerticalDragWindow {
public:
    using RendererPtr = std::shared_ptr<CListItemRender>;
    using RendererFactory = std::function<RendererPtr()>;

    explicit CReuseVerticalList(int width = 100, int height = 100, int gap = 10, int startGap = 0, int startX = 0);
    std::string className() const override { return "CReuseVerticalList"; }

    using CVerticalDragWindow::addListener;
    using CVerticalDragWindow::removeListener;

    void reload();
    void scrollToEnd();
    void scrollToIndex(int index);

    const std::shared_ptr<Json>& dataProvider() const { return datas; }
    void setDataProvider(std::shared_ptr<Json> value) { datas = std::move(value); }
    void initReuseItem(int reuseItemNum);

    // Public state, read by the screens that hold a list.
    std::vector<RendererPtr> currentItems;
    // New renderers: the factory when set, else the renderer class.
    RendererFactory itemRenderClass;
    RendererFactory itemRendererFactory;

    int startMouse = 0;
    int startIndex = 0;
    int endIndex = 0;
    int addNum = 0;
    int gap = 0;

    int poolSize() const { return static_cast<int>(_itemPool.size()); }

protected:
    std::shared_ptr<Json> datas;

private:
    bool contentEnds(double& top, double& bottom) const override;
    // Off the stage an emptied column has nothing left to move.
    bool stepsRun() const override { return stage() || !currentItems.empty(); }
    void slowDown() override;
    void afterMove() override { checkItem(); }
    void pressed(int mouse) override { startMouse = mouse; }
    void dragging() override;
    void releaseContent() override;

    RendererPtr _createItem();
    void _retriveItem(const RendererPtr& item);
    void _refreshItem(const RendererPtr& item, const Json& data);
    void _build(int s, int e);
    void checkItem();
    int itemCount() const;

    std::vector<RendererPtr> _itemPool;
};

}  // namespace zentrove
