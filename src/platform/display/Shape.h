#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace zentrove::platform::display {

// A classic node with a vector drawing and no children; never a pointer target itself.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }
    Rectangle localBounds() const override { return _graphics.bounds(); }
    std::string className() const override { return "Shape"; }
    void hashContent(ContentHash& h) const override {
        DisplayObject::hashContent(h);
        _graphics.hash(h);
    }

protected:
    void drawContent(RenderContext& rc, const Matrix& m, double a) override { _graphics.draw(rc, m, a); }
    bool hitContent(Point p) const override { return _graphics.covers(p); }

private:
    Graphics _graphics;
};

}  // namespace zentrove::platform::display
