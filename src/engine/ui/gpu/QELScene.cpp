/*
 * Takes a scene off its parent and then, if asked, disposes it.
 */
#include "engine/ui/gpu/QELScene.h"

namespace zentrove {

void QELScene::removeFromParent(bool dispose) {
    // Leaving the parent may drop the last other reference; this one keeps the scene alive until
    // dispose has run.
    auto keep = weak_from_this().lock();
    if (parent()) parent()->removeFromParentOf(*this);
    if (dispose) this->dispose();
}

}  // namespace zentrove
