#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Matrix.h"

namespace zentrove::platform::display {

class RenderContext;
struct ContentHash;

// The vector drawing of a shape or sprite: filled rectangles with colour and alpha.
class Graphics {
public:
    void clear() {
        _rects.clear();
        _fill = false;
    }
    void beginFill(uint32_t rgb, double alpha = 1) {
        _fill = true;
        _rgb = rgb;
        _alpha = alpha;
    }
    void endFill() { _fill = false; }
    // Only drawn while a fill is open, as the classic runtime does.
    void drawRect(double x, double y, double w, double h);

    bool empty() const { return _rects.empty(); }
    Rectangle bounds() const;
    bool covers(Point p) const;
    void hash(ContentHash& h) const;
    void draw(RenderContext& rc, const Matrix& m, double alpha) const;

    struct FilledRect {
        Rectangle rect;
        uint32_t rgb;
        double alpha;
    };
    const std::vector<FilledRect>& rects() const { return _rects; }

private:
    std::vector<FilledRect> _rects;
    bool _fill = false;
    uint32_t _rgb = 0;
    double _alpha = 1;
};

}  // namespace zentrove::platform::display
