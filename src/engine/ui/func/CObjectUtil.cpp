/*
 * Removes, destroys, swaps and wraps display objects by way of their parent containers.
 */
#include "engine/ui/func/CObjectUtil.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;

void CObjectUtil::removeAllChildren(DisplayObjectContainer& c) {
    while (c.numChildren() > 0) {
        int before = c.numChildren();
        c.removeChildAt(0);
        // Stops when a removal did not lower the count, which would otherwise loop forever.
        if (c.numChildren() >= before) break;
    }
}

void CObjectUtil::destroyObject(const Ptr& object) {
    if (!object) return;
    if (object->parent()) object->parent()->removeChild(object);
    if (auto* d = dynamic_cast<IDestroyable*>(object.get())) d->destroy();
}

void CObjectUtil::replaceDisplayObject(const Ptr& replaced, const Ptr& replacement) {
    if (!replaced || !replacement) return;
    DisplayObjectContainer* p = replaced->parent();
    if (!p) return;
    int index = p->getChildIndex(replaced.get());
    // The newcomer takes the old object's index, say 2, which pushes the old one to 3 until it is
    // removed.
    p->addChildAt(replacement, index);
    p->removeChild(replaced);
    replacement->setX(replaced->x());
    replacement->setY(replaced->y());
}

void CObjectUtil::wrapDisplayObject(const Ptr& object, const std::shared_ptr<DisplayObjectContainer>& wrapper) {
    if (!object || !wrapper) return;
    // The index has to be read while the object is still in its old parent, before addChild below
    // moves it.
    if (DisplayObjectContainer* p = object->parent()) p->addChildAt(wrapper, p->getChildIndex(object.get()));
    wrapper->addChild(object);
}

}  // namespace zentrove
