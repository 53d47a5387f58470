#pragma once
#include <string>

#include "platform/ui/ListLayout.h"

namespace zentrove::platform::ui {

// Tiles in rows as wide as the view, gap apart. Without paging the rows go
// down and the list scrolls vertically; paging "horizontal" fills the view
// page by page, the pages side by side one view wide, each page's block of
// tiles aligned in it. Square tiles take the larger side of the item.
class TiledRowsLayout : public ListLayout {
public:
    static constexpr const char* PAGING_NONE = "none";
    static constexpr const char* PAGING_HORIZONTAL = "horizontal";
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_RIGHT = "right";
    static constexpr const char* ALIGN_TOP = "top";
    static constexpr const char* ALIGN_MIDDLE = "middle";
    static constexpr const char* ALIGN_BOTTOM = "bottom";

    std::string paging = PAGING_NONE;
    bool useSquareTiles = true;
    std::string horizontalAlign = ALIGN_CENTER;
    std::string verticalAlign = ALIGN_TOP;

    bool isVertical() const override { return paging != PAGING_HORIZONTAL; }
    display::Point positionOf(int index, double itemWidth, double itemHeight) const override;
    std::pair<double, double> contentSize(int count, double itemWidth, double itemHeight) const override;
    std::pair<int, int> visibleRange(int count, double itemWidth, double itemHeight, double scrollX, double scrollY,
                                     double viewWidth, double viewHeight) const override;
    display::Point scrollPositionFor(int index, double itemWidth, double itemHeight) const override;

    // Tiles in one row (at least one), and rows on one page (paged only).
    int columns(double itemWidth, double itemHeight) const;
    int rowsPerPage(double itemWidth, double itemHeight) const;

private:
    std::pair<double, double> tile(double itemWidth, double itemHeight) const;
};

}  // namespace zentrove::platform::ui
