/*
 * Works out by arithmetic where tiles of one size lie, how large the content is, which indexes are
 * in view and where to scroll for an index. The answers build on tile() and columns(), so they
 * agree on one grid; paged mode adds rowsPerPage() and splits an index into page, row and column.
 * Nothing is cached here, so a changed setting counts from the next call.
 */
#include "platform/ui/TiledRowsLayout.h"

#include <algorithm>
#include <cmath>

namespace zentrove::platform::ui {

std::pair<double, double> TiledRowsLayout::tile(double itemWidth, double itemHeight) const {
    if (!useSquareTiles) return {itemWidth, itemHeight};
    double s = std::max(itemWidth, itemHeight);
    return {s, s};
}

int TiledRowsLayout::columns(double itemWidth, double itemHeight) const {
    double w = tile(itemWidth, itemHeight).first;
    double room = viewWidth - paddingLeft - paddingRight;
    if (w + gap <= 0) return 1;
    // n tiles take n widths but n - 1 gaps, so one gap is added to the room before dividing: room
    // 320, width 100 and gap 10 give 330 / 110 = 3. The minimum of 1 also keeps the divisions by
    // the column count elsewhere valid.
    return std::max(1, static_cast<int>(std::floor((room + gap) / (w + gap))));
}

int TiledRowsLayout::rowsPerPage(double itemWidth, double itemHeight) const {
    double h = tile(itemWidth, itemHeight).second;
    double room = viewHeight - paddingTop - paddingBottom;
    if (h + gap <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((room + gap) / (h + gap))));
}

display::Point TiledRowsLayout::positionOf(int index, double itemWidth, double itemHeight) const {
    auto [w, h] = tile(itemWidth, itemHeight);
    int cols = columns(itemWidth, itemHeight);
    // A tile holds its item centred.
    double inX = (w - itemWidth) / 2, inY = (h - itemHeight) / 2;
    double blockW = cols * (w + gap) - gap;
    // A block wider than the room leaves 0 here, so it starts at the left padding instead of being
    // shifted out to the left.
    double freeX = std::max(0.0, viewWidth - paddingLeft - paddingRight - blockW);
    double alignX = horizontalAlign == ALIGN_CENTER ? freeX / 2 : (horizontalAlign == ALIGN_RIGHT ? freeX : 0);
    if (paging != PAGING_HORIZONTAL) {
        int row = index / cols, col = index % cols;
        return {paddingLeft + alignX + col * (w + gap) + inX, paddingTop + row * (h + gap) + inY};
    }
    int rows = rowsPerPage(itemWidth, itemHeight);
    int perPage = cols * rows;
    // With 3 columns and 2 rows a page holds 6 tiles, so index 8 is page 1, place 2, which is row
    // 0, column 2.
    int page = index / perPage, at = index % perPage;
    int row = at / cols, col = at % cols;
    double blockH = rows * (h + gap) - gap;
    double freeY = std::max(0.0, viewHeight - paddingTop - paddingBottom - blockH);
    double alignY = verticalAlign == ALIGN_MIDDLE ? freeY / 2 : (verticalAlign == ALIGN_BOTTOM ? freeY : 0);
    return {page * viewWidth + paddingLeft + alignX + col * (w + gap) + inX,
            paddingTop + alignY + row * (h + gap) + inY};
}

std::pair<double, double> TiledRowsLayout::contentSize(int count, double itemWidth, double itemHeight) const {
    auto [w, h] = tile(itemWidth, itemHeight);
    int cols = columns(itemWidth, itemHeight);
    if (paging == PAGING_HORIZONTAL) {
        int perPage = cols * rowsPerPage(itemWidth, itemHeight);
        // Rounds up, so a partly filled page counts: 7 tiles at 6 a page give (7 + 5) / 6 = 2.
        int pages = count > 0 ? (count + perPage - 1) / perPage : 0;
        return {pages * viewWidth, viewHeight};
    }
    int rows = count > 0 ? (count + cols - 1) / cols : 0;
    double height = paddingTop + paddingBottom + (rows > 0 ? rows * (h + gap) - gap : 0);
    return {std::max(viewWidth, paddingLeft + paddingRight + cols * (w + gap) - gap), height};
}

std::pair<int, int> TiledRowsLayout::visibleRange(int count, double itemWidth, double itemHeight, double scrollX,
                                                  double scrollY, double viewW, double viewH) const {
    if (count <= 0) return {0, 0};
    auto [w, h] = tile(itemWidth, itemHeight);
    int cols = columns(itemWidth, itemHeight);
    if (paging == PAGING_HORIZONTAL) {
        if (viewW <= 0) return {0, count};
        int perPage = cols * rowsPerPage(itemWidth, itemHeight);
        int firstPage = static_cast<int>(std::floor(scrollX / viewW));
        // The end page is exclusive. With a view 300 wide, scrollX 450 gives pages 1 up to 3, so 1
        // and 2 are covered; scrollX 300 gives page 1 alone.
        int lastPage = static_cast<int>(std::ceil((scrollX + viewW) / viewW));
        return {std::clamp(firstPage * perPage, 0, count), std::clamp(lastPage * perPage, 0, count)};
    }
    double step = h + gap;
    if (step <= 0) return {0, count};
    // Adding the gap drops a row as soon as its lower edge leaves the view: with height 100, gap
    // 10 and no padding, scrollY 99 still gives row 0 and scrollY 100 gives row 1.
    int firstRow = static_cast<int>(std::floor((scrollY - paddingTop + gap) / step));
    int lastRow = static_cast<int>(std::ceil((scrollY + viewH - paddingTop) / step));
    return {std::clamp(firstRow * cols, 0, count), std::clamp(lastRow * cols, 0, count)};
}

display::Point TiledRowsLayout::scrollPositionFor(int index, double itemWidth, double itemHeight) const {
    if (paging == PAGING_HORIZONTAL) {
        int perPage = columns(itemWidth, itemHeight) * rowsPerPage(itemWidth, itemHeight);
        return {(index / perPage) * viewWidth, 0};
    }
    int row = index / columns(itemWidth, itemHeight);
    // The top padding is left out, so the row comes to rest that far below the view's upper edge.
    return {0, row * (tile(itemWidth, itemHeight).second + gap)};
}

}  // namespace zentrove::platform::ui
