#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Matrix.h"

namespace zentrove::platform::display {

class RenderContext;
struct ContentHash;

// The vector drawing of a shape or sprite: filled rectangles with colour and
// alpha, and ellipses, filled and/or outlined with the current line style.
class Graphics {
public:
    void clear() {
        _rects.clear();
        _ellipses.clear();
        _fill = false;
        _lineWidth = 0;
    }
    void beginFill(uint32_t rgb, double alpha = 1) {
        _fill = true;
        _rgb = rgb;
        _alpha = alpha;
    }
    void endFill() { _fill = false; }
    // Only drawn while a fill is open, as the classic runtime does.
    void drawRect(double x, double y, double w, double h);
    // Outlines of later shapes, centred on their path; a thickness of 0 or less draws none.
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1) {
        _lineWidth = thickness > 0 ? thickness : 0;
        _lineRgb = rgb & 0xFFFFFF;
        _lineAlpha = alpha;
    }
    // The ellipse inside (x, y, w, h): filled while a fill is open, outlined while a line style is set.
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const { return _rects.empty() && _ellipses.empty(); }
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
    struct Ellipse {
        Rectangle rect;
        bool filled;
        uint32_t fillRgb;
        double fillAlpha;
        double lineWidth;  // 0: no outline
        uint32_t lineRgb;
        double lineAlpha;
    };
    const std::vector<Ellipse>& ellipses() const { return _ellipses; }

private:
    std::vector<FilledRect> _rects;
    std::vector<Ellipse> _ellipses;
    double _lineWidth = 0;
    uint32_t _lineRgb = 0;
    double _lineAlpha = 1;
    bool _fill = false;
    uint32_t _rgb = 0;
    double _alpha = 1;
};

}  // namespace zentrove::platform::display
