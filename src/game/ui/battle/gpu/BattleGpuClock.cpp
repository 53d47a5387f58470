/*
 * Starts a tween or delayed call on the juggler of the GPU renderer that is current at that
 * moment, or on TweenLib if there is none; the choice is made afresh on every call.
 */
#include "game/ui/battle/gpu/BattleGpuClock.h"

#include "platform/display/gpu/GpuRenderer.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

std::shared_ptr<platform::Tween> BattleGpuClock::tween(std::weak_ptr<platform::PropertyObject> target, double seconds,
                                                       const platform::TweenVars& vars) {
    platform::TweenVars v = vars;
    // Works on the copy, so the caller's vars stay as they were; an ease already set is kept.
    if (!v.ease) v.ease = platform::Ease::linear;
    if (auto* gpu = platform::gpu::GpuRenderer::current()) return gpu->juggler().tween(std::move(target), seconds, v);
    return platform::TweenLib::to(std::move(target), seconds, v);
}

std::shared_ptr<platform::DelayedCall> BattleGpuClock::delayedCall(double seconds, std::function<void()> fn) {
    if (auto* gpu = platform::gpu::GpuRenderer::current()) return gpu->juggler().delayedCall(seconds, std::move(fn));
    return platform::TweenLib::delayedCall(seconds, std::move(fn));
}

}  // namespace zentrove
