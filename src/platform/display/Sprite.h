/*
 * Pairs a child container with one vector drawing held by value. Bounds and content hash combine
 * the two, while drawing, hit testing and the own-content query here look at the drawing alone.
 */
#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace zentrove::platform::display {

// The classic container with a vector drawing beneath its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }
    Rectangle localBounds() const override { return DisplayObjectContainer::localBounds().united(_graphics.bounds()); }
    std::string className() const override { return "Sprite"; }
    // The container's part goes in first and the drawing's after it, so both feed one running
    // hash.
    void hashContent(ContentHash& h) const override {
        DisplayObjectContainer::hashContent(h);
        _graphics.hash(h);
    }

protected:
    void drawContent(RenderContext& rc, const Matrix& m, double a) override { _graphics.draw(rc, m, a); }
    bool hitContent(Point p) const override { return _graphics.covers(p); }
    bool hasOwnContent() const override { return !_graphics.empty(); }

private:
    Graphics _graphics;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace zentrove::platform::display
