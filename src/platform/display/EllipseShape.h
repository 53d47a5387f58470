#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace zentrove::platform::display {

// A filled ellipse inside (0, 0, width, height) of one colour and alpha, for
// art that needs round shapes; never a pointer target itself.
class EllipseShape : public DisplayObject {
public:
    EllipseShape(double w, double h, uint32_t rgb, double fillAlpha = 1)
        : _w(w < 0 ? 0 : w), _h(h < 0 ? 0 : h), _rgb(rgb & 0xFFFFFF), _fillAlpha(fillAlpha) {}
    std::string className() const override { return "Shape"; }
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    uint32_t color() const { return _rgb; }
    void hashContent(ContentHash& h) const override;

protected:
    void drawContent(RenderContext& rc, const Matrix& m, double a) override;
    bool hitContent(Point p) const override;

private:
    double _w, _h;
    uint32_t _rgb;
    double _fillAlpha;
};

}  // namespace zentrove::platform::display
