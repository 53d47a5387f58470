#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace zentrove::platform::gpu {

// A filled rectangle of the GPU tree; its colour is tinted by alpha.
class Quad : public display::DisplayObject {
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF) : _w(width), _h(height), _color(color) {}
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "Quad"; }
    void hashContent(display::ContentHash& h) const override {
        DisplayObject::hashContent(h);
        h.add(_w);
        h.add(_h);
        h.add(static_cast<uint64_t>(_color));
    }

    double color() const { return _color; }
    void setColor(double rgb) { _color = static_cast<uint32_t>(static_cast<int64_t>(rgb)) & 0xFFFFFF; }
    uint32_t rgb() const { return _color; }
    display::Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    // Sets the size of the rectangle itself (scale stays).
    void setSize(double w, double h) {
        _w = w;
        _h = h;
    }

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;

    double _w, _h;
    uint32_t _color;
};

}  // namespace zentrove::platform::gpu
