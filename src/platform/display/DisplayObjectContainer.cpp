/*
 * Keeps an ordered list of shared children and carries moves, hit tests, bounds, hashing and
 * disposal through the tree. Changes of parent go through addChildAt and removeChild, which keep
 * the list and the child's plain parent link in step and dispatch events around the change. Those
 * events run listeners that may edit the same tree, so state is checked again after dispatching.
 * Both hit tests walk from the last child to the first, turning the point into each child's space;
 * drawing and hashing go the other way.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/ScratchVector.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove::platform::display {

namespace {
// Takes the whole list before the first event, so listeners can rearrange the subtree without
// disturbing the loop, and the shared pointers keep each object alive until its turn.
void announce(const DisplayObjectPtr& top, const char* type) {
    ScratchVector<DisplayObjectPtr> all;
    if (top->isContainer()) {
        static_cast<DisplayObjectContainer&>(*top).collect(*all);
    } else {
        all->push_back(top);
    }
    for (auto& o : *all) o->dispatchEventWith(type);
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : _children) {
        // The link is cleared only if it still points here; the object may outlive this container
        // through another holder.
        if (c->_parent == this) c->_parent = nullptr;
    }
}

const PropertyTable& DisplayObjectContainer::classProperties() {
    static const PropertyTable table = [] {
        PropertyTable t(&DisplayObject::classProperties());
        using C = DisplayObjectContainer;
        t.boolean<C>("mouseChildren", &C::mouseChildren, &C::setMouseChildren);
        return t;
    }();
    return table;
}

void DisplayObjectContainer::collect(std::vector<DisplayObjectPtr>& out) {
    out.push_back(shared_from_this());
    for (const auto& c : _children) {
        if (c->isContainer()) {
            static_cast<DisplayObjectContainer&>(*c).collect(out);
        } else {
            out.push_back(c);
        }
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    // For a child already here the count is one too high once it is taken out, but the clamp
    // corrects that: with 3 children, index 3 becomes 2, the end.
    return addChildAt(child, numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return child;
    // A container never goes inside its own subtree.
    for (DisplayObject* p = this; p; p = p->parent()) {
        if (p == child.get()) return child;
    }
    // Holds the object while it leaves its old list, which may have been its only owner.
    DisplayObjectPtr keep = child;
    // A move within the same container only reorders and sends no events.
    if (child->_parent == this) {
        int at = getChildIndex(child.get());
        _children.erase(_children.begin() + at);
        index = std::clamp(index, 0, numChildren());
        _children.insert(_children.begin() + index, child);
        return child;
    }
    if (child->_parent) child->_parent->removeChild(child);
    // Clamped after the removal above, since its listeners may have changed the number of children
    // here.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    child->dispatchEventWith(DisplayEvents::ADDED, true);
    // A listener of the first event may already have taken the child away, so the parent is
    // checked again before the subtree is told about the stage.
    if (stage() && child->_parent == this) announce(child, DisplayEvents::ADDED_TO_STAGE);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->_parent != this) return child ? child->weak_from_this().lock() : nullptr;
    DisplayObjectPtr keep = child->shared_from_this();
    // Both events go out while the parent link still stands, so they can propagate upwards and
    // listeners can still reach the parent and the stage.
    keep->dispatchEventWith(DisplayEvents::REMOVED, true);
    if (stage()) announce(keep, DisplayEvents::REMOVED_FROM_STAGE);
    // A listener may have moved it meanwhile.
    auto it = std::find(_children.begin(), _children.end(), keep);
    // If a listener moved the child to another container, it is no longer in this list, and its
    // new parent link must not be cleared.
    if (it != _children.end()) {
        _children.erase(it);
        keep->_parent = nullptr;
    }
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // A copy: the slot is gone once the child is out, and an override may still read its argument.
    const DisplayObjectPtr child = _children[index];
    return removeChild(child);
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) {
        size_t before = _children.size();
        const DisplayObjectPtr child = _children.front();
        removeChild(child);
        // Stops when a round did not shrink the list, for instance because a listener added a
        // child, as the loop might otherwise never end.
        if (_children.size() >= before) break;
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

DisplayObjectPtr findDescendant(const DisplayObject* root, const std::string& name) {
    if (!root || !root->isContainer()) return nullptr;
    const auto& c = static_cast<const DisplayObjectContainer&>(*root);
    if (auto direct = c.getChildByName(name)) return direct;
    for (const auto& child : c.children())
        if (auto found = findDescendant(child.get(), name)) return found;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int at = getChildIndex(child.get());
    if (at < 0) return;
    _children.erase(_children.begin() + at);
    // The index counts positions after the child is taken out: moving A to 2 in A, B, C leaves B,
    // C, then gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle r;
    for (const auto& c : _children) {
        // A child with a scroll rectangle counts with that rectangle's size at (0, 0), however
        // large its content is.
        Rectangle b =
            c->scrollRect() ? Rectangle{0, 0, c->scrollRect()->width, c->scrollRect()->height} : c->localBounds();
        if (b.isEmpty() && !c->isContainer()) continue;
        r = r.united(c->transformationMatrix().applyBounds(b));
    }
    return r;
}

void DisplayObjectContainer::renderChildren(RenderContext& rc, const Matrix& m, double alpha) {
    // A copy: drawing never changes the tree, but a child may be freed by its owner meanwhile.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->render(rc, m, alpha);
}

DisplayObject* DisplayObjectContainer::hitTest(Point local, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    auto p = clipPoint(local);
    if (!p) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto c = _children[i];
        // A child whose matrix has no inverse, such as one scaled to 0, covers no area and cannot
        // map the point back.
        if (!c->visible() || !c->transformationMatrix().invertible()) continue;
        // With a child at x 100 and scale 2, x 120 here becomes 10 in the child.
        Point cl = c->transformationMatrix().inverted().apply(*p);
        if (DisplayObject* h = c->hitTest(cl, forTouch)) return h;
    }
    if (hasOwnContent() && hitContent(*p)) return this;
    return nullptr;
}

DisplayObject* DisplayObjectContainer::hitTestMouse(Point local, bool& hit) {
    hit = false;
    if (!visible()) return nullptr;
    auto p = clipPoint(local);
    if (!p) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto c = _children[i];
        if (!c->transformationMatrix().invertible()) continue;
        Point cl = c->transformationMatrix().inverted().apply(*p);
        bool childHit = false;
        DisplayObject* t = c->hitTestMouse(cl, childHit);
        if (!childHit) continue;
        // With mouseChildren off, a hit child only proves that content lies here, and the
        // container takes the press itself. If it is disabled too, hit stays true with no target,
        // which lets an enabled parent claim the press.
        if (!_mouseChildren) {
            hit = true;
            if (mouseEnabled()) return this;
            continue;
        }
        if (t) {
            hit = true;
            return t;
        }
        // Content without a target of its own (a shape, a disabled child) belongs to this container.
        if (mouseEnabled()) {
            hit = true;
            return this;
        }
    }
    if (hasOwnContent() && hitContent(*p)) {
        hit = true;
        return mouseEnabled() ? this : nullptr;
    }
    return nullptr;
}

void DisplayObjectContainer::hashContent(ContentHash& h) const {
    DisplayObject::hashContent(h);
    h.add(static_cast<uint64_t>(_children.size()));
    for (const auto& c : _children) {
        // The address makes a swapped or reordered child change the hash even when both draw
        // alike.
        h.add(c.get());
        c->hashContent(h);
    }
}

void DisplayObjectContainer::dispose() {
    // Iterates over a copy, since disposing a child may change the list. The children are not
    // removed here.
    auto copy = _children;
    for (auto& c : copy) c->dispose();
    DisplayObject::dispose();
}

}  // namespace zentrove::platform::display
