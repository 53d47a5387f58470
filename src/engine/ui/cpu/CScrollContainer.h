#pragma once
#include <memory>
#include <optional>

#include "engine/ui/cpu/CScroller.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// A window on the classic tree through which one content object is dragged:
// masks the content, computes the scroller's range from the content's and
// the window's sizes, holds the content in range (without bounce) or throws
// it back once it goes more than one item past an end (with bounce), and
// announces edge changes as "SCROLL_END" (a CDisplayEvent).
class CScrollContainer : public platform::display::Sprite {
public:
    using Rectangle = platform::display::Rectangle;

    CScrollContainer(platform::display::DisplayObjectPtr target, int width = 100, int height = 100, int direction = 1,
                     int itemWidth = 50, int itemHeight = 50, int xgap = 10, int ygap = 10, bool bounce = false,
                     std::optional<Rectangle> scrollRect = std::nullopt,
                     platform::display::DisplayObjectPtr externalContainer = nullptr,
                     CSystemEvent::MouseFn externalMouseUpFunc = nullptr);
    ~CScrollContainer() override;
    std::string className() const override { return "CScrollContainer"; }

    const platform::display::DisplayObjectPtr& scrollTarget() const { return _scrollTarget; }
    // Does not move the object into the window; only the constructor does.
    void setScrollTarget(platform::display::DisplayObjectPtr target) { _scrollTarget = std::move(target); }

    void setScrollSize(int w, int h);
    void updateTargetSize();
    void hScroll(int x, int ms = 1000);
    void hScrollToEnd(int x, int ms = 1000);
    void vScroll(int y, int delay = 1000);
    void vScrollToEnd(int y, int ms = 1000);
    virtual void destroy();

    CScroller& getScroller() { return *scroller; }
    int scrollWidth = 0;
    int scrollHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    int direction = 1;

protected:
    void initView();
    void updateMaskSize();
    Rectangle getScrollRect() const;
    void onScrollEnd(bool arrLeft, bool arrRight, bool arrTop, bool arrBottom);
    virtual void onPositionChange();
    // The content's size as the range needs it (a grid reports its cells, not its drawing).
    virtual std::pair<double, double> measureTarget() const;

    std::shared_ptr<platform::display::Sprite> layerContainer;
    std::shared_ptr<platform::display::Sprite> layerMask;
    platform::display::DisplayObjectPtr _scrollTarget;
    std::unique_ptr<CScroller> scroller;
    int _itemWidth = 50;
    int _itemHeight = 50;
    int _xgap = 10;
    int _ygap = 10;
    std::optional<Rectangle> _setScrollRect;
};

}  // namespace zentrove
