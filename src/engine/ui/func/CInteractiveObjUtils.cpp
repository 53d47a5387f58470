/*
 * Switches an object between normal and greyed-out without mouse input; both ways replace the
 * whole filter list, so earlier filters are lost.
 */
#include "engine/ui/func/CInteractiveObjUtils.h"

#include "engine/ui/func/CImageUtils.h"

namespace zentrove {

void CInteractiveObjUtils::setGreyAndDisable(platform::display::DisplayObject& target, bool enable) {
    target.setFilters(enable ? CImageUtils::Filters{} : CImageUtils::GetGreyFilter());
    target.setMouseEnabled(enable);
    if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(&target)) c->setMouseChildren(enable);
}

}  // namespace zentrove
