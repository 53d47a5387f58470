#pragma once
#include "platform/ui/ListLayout.h"

namespace zentrove::platform::ui {

// Items one after another from top to bottom, gap apart, inside the padding.
class VerticalLayout : public ListLayout {
public:
    bool isVertical() const override { return true; }
    display::Point positionOf(int index, double itemWidth, double itemHeight) const override;
    std::pair<double, double> contentSize(int count, double itemWidth, double itemHeight) const override;
    std::pair<int, int> visibleRange(int count, double itemWidth, double itemHeight, double scrollX, double scrollY,
                                     double viewWidth, double viewHeight) const override;
};

}  // namespace zentrove::platform::ui
