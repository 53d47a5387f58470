#pragma once
#include <memory>

#include "platform/display/gpu/GpuRenderer.h"

namespace zentrove::platform::gpu {

// Keeps a self-animating display object on the renderer's juggler while it is
// on the stage, and off it otherwise; `onJuggler` remembers which.
template <class T>
void jugglerFollowsStage(T& self, bool onStage, bool& onJuggler) {
    GpuRenderer* r = GpuRenderer::current();
    if (!r) return;
    if (onStage && !onJuggler) {
        auto shared = std::dynamic_pointer_cast<T>(self.shared_from_this());
        if (!shared) return;
        onJuggler = true;
        r->juggler().add(shared);
    } else if (!onStage && onJuggler) {
        onJuggler = false;
        r->juggler().remove(&self);
    }
}

}  // namespace zentrove::platform::gpu
