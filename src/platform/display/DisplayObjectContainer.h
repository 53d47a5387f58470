#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace zentrove::platform::display {

// A node with children, drawn in index order (the last on top). Adding to a
// container on a stage announces "addedToStage" to the child and every
// descendant before the call returns; removing announces "removedFromStage".
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    // Children that outlive their container (held elsewhere) are left without a parent.
    ~DisplayObjectContainer() override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    bool isContainer() const override { return true; }
    bool isInteractive() const override { return true; }
    std::string className() const override { return "DisplayObjectContainer"; }

    virtual DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    // index is clamped to 0 .. numChildren.
    virtual DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // A child of another container (or none) is left alone.
    virtual DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    void removeFromParentOf(DisplayObject& child) { removeChild(&child); }

    int numChildren() const { return static_cast<int>(_children.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }

    Rectangle localBounds() const override;
    DisplayObject* hitTest(Point local, bool forTouch = false) override;
    DisplayObject* hitTestMouse(Point local, bool& hit) override;
    void dispose() override;
    void hashContent(ContentHash& h) const override;

    // Every object of the subtree, this one first, in drawing order.
    void collect(std::vector<DisplayObjectPtr>& out);

protected:
    void renderChildren(RenderContext& rc, const Matrix& m, double alpha) override;
    // Own content (graphics) of sprites; none for a plain container.
    virtual bool hasOwnContent() const { return false; }

private:
    std::vector<DisplayObjectPtr> _children;
    bool _mouseChildren = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// The first object of that name beneath root (root itself is not matched), on either tree: a
// child of root wins, else each child's subtree in index order is asked the same. None when
// root is no container or nothing beneath it has the name.
DisplayObjectPtr findDescendant(const DisplayObject* root, const std::string& name);
inline DisplayObjectPtr findDescendant(const DisplayObjectPtr& root, const std::string& name) {
    return findDescendant(root.get(), name);
}

}  // namespace zentrove::platform::display
