/*
 * Places items of one height at a fixed step of height plus gap, and inverts the same arithmetic
 * to find the indexes a scroll position shows.
 */
#include "platform/ui/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace zentrove::platform::ui {

display::Point VerticalLayout::positionOf(int index, double, double itemHeight) const {
    return {paddingLeft, paddingTop + index * (itemHeight + gap)};
}

std::pair<double, double> VerticalLayout::contentSize(int count, double itemWidth, double itemHeight) const {
    double h = paddingTop + paddingBottom;
    if (count > 0) h += count * itemHeight + (count - 1) * gap;
    return {paddingLeft + itemWidth + paddingRight, h};
}

std::pair<int, int> VerticalLayout::visibleRange(int count, double, double itemHeight, double, double scrollY, double,
                                                 double viewHeight) const {
    double step = itemHeight + gap;
    if (count <= 0) return {0, 0};
    if (step <= 0) return {0, count};  // items of no size: all of them lie in view
    // The range excludes its end. With height 40, gap 10, no padding, scrollY 95 and a view of
    // 100, first is floor(105 / 50) = 2 and last is ceil(195 / 50) = 4, so items 2 and 3 are
    // shown. Clamping handles scrolling past either end.
    int first = static_cast<int>(std::floor((scrollY - paddingTop + gap) / step));
    int last = static_cast<int>(std::ceil((scrollY + viewHeight - paddingTop) / step));
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

}  // namespace zentrove::platform::ui
