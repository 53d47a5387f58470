#pragma once
#include <utility>

#include "platform/display/Point.h"

namespace zentrove::platform::ui {

// A virtual layout of equal items along one axis: where item i lies, how big
// the whole is and which items a view at a scroll position shows, all
// without a renderer per item.
class ListLayout {
public:
    virtual ~ListLayout() = default;

    double gap = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double paddingLeft = 0;
    void setPadding(double p) { paddingTop = paddingRight = paddingBottom = paddingLeft = p; }

    // The size of the view the layout fills; the list sets it before asking.
    void setViewSize(double w, double h) {
        viewWidth = w;
        viewHeight = h;
    }
    double viewWidth = 0;
    double viewHeight = 0;

    virtual bool isVertical() const = 0;
    // The top-left corner of item index.
    virtual display::Point positionOf(int index, double itemWidth, double itemHeight) const = 0;
    // Width and height of the content holding count items.
    virtual std::pair<double, double> contentSize(int count, double itemWidth, double itemHeight) const = 0;
    // [first, last) of the items that a view of that size at that scroll position touches.
    virtual std::pair<int, int> visibleRange(int count, double itemWidth, double itemHeight, double scrollX,
                                             double scrollY, double viewWidth, double viewHeight) const = 0;
    // The scroll position that brings item index to the start of the view.
    virtual display::Point scrollPositionFor(int index, double itemWidth, double itemHeight) const {
        display::Point p = positionOf(index, itemWidth, itemHeight);
        return isVertical() ? display::Point{0, p.y - paddingTop} : display::Point{p.x - paddingLeft, 0};
    }
};

}  // namespace zentrove::platform::ui
