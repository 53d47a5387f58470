/*
 * Computes places, total size and visible items for a row of equally sized items by arithmetic
 * alone, without touching any renderer.
 */
#include "platform/ui/HorizontalLayout.h"

#include <algorithm>
#include <cmath>

namespace zentrove::platform::ui {

display::Point HorizontalLayout::positionOf(int index, double itemWidth, double) const {
    return {paddingLeft + index * (itemWidth + gap), paddingTop};
}

std::pair<double, double> HorizontalLayout::contentSize(int count, double itemWidth, double itemHeight) const {
    double w = paddingLeft + paddingRight;
    if (count > 0) w += count * itemWidth + (count - 1) * gap;
    return {w, paddingTop + itemHeight + paddingBottom};
}

// The range is half open. With items 100 wide, gap 10, no padding, scrollX 210 and a view of 220,
// first is floor(220 / 110) = 2 and last is ceil(430 / 110) = 4, so items 2 and 3 show.
std::pair<int, int> HorizontalLayout::visibleRange(int count, double itemWidth, double, double scrollX, double,
                                                   double viewWidth, double) const {
    double step = itemWidth + gap;
    if (count <= 0) return {0, 0};
    if (step <= 0) return {0, count};
    int first = static_cast<int>(std::floor((scrollX - paddingLeft + gap) / step));
    int last = static_cast<int>(std::ceil((scrollX + viewWidth - paddingLeft) / step));
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

}  // namespace zentrove::platform::ui
