/*
 * Moves the layer to a new random offset on each shaking frame and puts it back at 0, 0 when the
 * shake ends.
 */
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenNormal.h"

#include "game/ui/battle/gpu/BattleGpuView.h"

namespace zentrove {

void SShakeScreenNormal::_onShake() {
    auto* layer = _battleGpuView.get();
    if (!layer) return;
    layer->setX(jolt(_cameraShake));
    layer->setY(jolt(_cameraShake));
}

void SShakeScreenNormal::_endShake() {
    auto* layer = _battleGpuView.get();
    if (!layer) return;
    layer->setX(0);
    layer->setY(0);
}

}  // namespace zentrove
