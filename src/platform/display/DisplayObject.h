#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Matrix.h"
#include "platform/props/PropertyObject.h"

namespace zentrove::platform::display {

class DisplayObjectContainer;
class RenderContext;
class Texture;

// A running hash of what a subtree draws; a filtered object keeps its drawn
// copy while the hash stays the same.
struct ContentHash {
    uint64_t value = 1469598103934665603ull;
    void add(uint64_t v) { value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2); }
    void add(double d);
    void add(const std::string& s);
    void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
};

// The base of every node of both display trees: a transform (position, pivot,
// scale, rotation in degrees), alpha and visibility, a parent, events that
// propagate to the parent, bounds, hit tests and drawing. Parents own their
// children; the parent link is plain.
class DisplayObject : public EventDispatcher,
                      public PropertyObject,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    std::string name() const { return _name; }
    void setName(const std::string& n) { _name = n; }
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double pivotX() const { return _pivotX; }
    void setPivotX(double v) { _pivotX = v; }
    double pivotY() const { return _pivotY; }
    void setPivotY(double v) { _pivotY = v; }
    double scaleX() const { return _scaleX; }
    void setScaleX(double v) { _scaleX = v; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double v) { _scaleY = v; }
    double rotation() const { return _rotation; }
    void setRotation(double degrees) { _rotation = degrees; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    // Classic pointer input: whether the object itself can be the target.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }
    // GPU touch input: an untouchable object and its subtree are never hit.
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }

    // Size of the bounds in the parent's space; setting them scales.
    double width() const;
    virtual void setWidth(double w);
    double height() const;
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on (a root that is a stage), or none.
    DisplayObjectContainer* stage() const;
    DisplayObject* root() const;
    virtual bool isStage() const { return false; }
    virtual bool isContainer() const { return false; }
    // Whether a press on it may make it the target (shapes and bitmaps hand it to their container).
    virtual bool isInteractive() const { return false; }

    // Local to parent.
    Matrix transformationMatrix() const;
    // Local to the top of its tree (the stage when on one).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

    // The bounds of the content in its own space.
    virtual Rectangle localBounds() const { return {}; }
    // The bounds in the space of target (none: the top of its tree).
    Rectangle getBounds(const DisplayObject* target) const;

    // Clipping: a scroll rectangle shows that part of the content at (0, 0); a
    // mask clips to the mask's bounds. Both clip axis-aligned. An object that
    // masks another is not drawn itself, wherever it lies.
    const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
    void setScrollRect(std::optional<Rectangle> r) { _scrollRect = r; }
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return _maskOf > 0; }
    // Applied in order to the drawn pixels of the object and its subtree.
    const std::vector<BitmapFilter>& filters() const { return _filters; }
    void setFilters(std::vector<BitmapFilter> f) { _filters = std::move(f); }

    // Draws the object and what it holds; parentMatrix maps the parent's space to the target.
    void render(RenderContext& rc, const Matrix& parentMatrix, double parentAlpha);

    // The GPU tree's hit test, in local coordinates: the deepest object hit, or none.
    virtual DisplayObject* hitTest(Point local, bool forTouch = false);
    // The classic tree's pointer target at a local point: sets hit when content lies
    // there, gives the interactive object that takes the press (none: pass it on).
    virtual DisplayObject* hitTestMouse(Point local, bool& hit);

    // Adds everything that changes the drawing of the object and its subtree.
    virtual void hashContent(ContentHash& h) const;

    // Frees what the object holds and drops its listeners' hold on it; children too.
    // (The classic nodes of the engine override this and keep their listeners.)
    virtual void dispose() { removeAllListeners(); }

    // "[object Class]", as the classic runtime writes objects.
    virtual std::string className() const { return "DisplayObject"; }
    std::string toString() const;

protected:
    friend class DisplayObjectContainer;
    EventDispatcher* eventParent() const override;
    std::shared_ptr<const void> holdDuringDispatch() const override { return weak_from_this().lock(); }
    // Own content, drawn before the children.
    virtual void drawContent(RenderContext&, const Matrix&, double) {}
    virtual void renderChildren(RenderContext&, const Matrix&, double) {}
    // Whether the own content covers the local point.
    virtual bool hitContent(Point local) const { return localBounds().contains(local); }
    // Local point after the scroll offset; none when clipped away.
    std::optional<Point> clipPoint(Point local) const;

private:
    void renderFiltered(RenderContext& rc, const Matrix& m, double alpha);

    std::string _name;
    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    bool _mouseEnabled = true;
    bool _touchable = true;
    DisplayObjectContainer* _parent = nullptr;
    std::optional<Rectangle> _scrollRect;
    std::shared_ptr<DisplayObject> _mask;
    // How many objects this one masks.
    int _maskOf = 0;
    std::vector<BitmapFilter> _filters;
    struct FilterCache {
        uint64_t hash = 0;
        int x = 0, y = 0, w = 0, h = 0;
        std::shared_ptr<Texture> texture;
    };
    std::unique_ptr<FilterCache> _filterCache;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace zentrove::platform::display
