/*
 * Removes a card screen by one of two routes, through the director or by hand.
 */
#include "game/module/cardUpgrade/CardScreenTakeDown.h"

#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"

namespace zentrove {

void takeDownCardScreen(const std::shared_ptr<QCpuGpuScene>& scene, bool pushed, QCpuLayer* view,
                        CardUpgradeViewGpu* gpu) {
    // A false result from dropScene falls through to the removal below; without a scene neither
    // half is touched.
    if (!scene || (pushed && QELDirector::o().dropScene(scene))) return;
    if (view) view->removeFromParent(true);
    if (gpu) {
        if (auto* parent = gpu->parent()) parent->removeFromParentOf(*gpu);
        gpu->dispose();
    }
}

}  // namespace zentrove
