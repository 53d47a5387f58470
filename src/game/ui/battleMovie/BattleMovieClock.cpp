#include "game/ui/battleMovie/BattleMovieClock.h"

#include "platform/display/gpu/GpuRenderer.h"

namespace zentrove {

namespace {

// Shared so the renderer's juggler holds it without owning the run's one.
std::shared_ptr<platform::Juggler>& movieJuggler() {
    static auto j = std::make_shared<platform::Juggler>();
    return j;
}

// The renderer it was last added to: a new renderer (each test makes one) gets it again.
platform::gpu::GpuRenderer* attachedTo = nullptr;

}  // namespace

platform::Juggler& BattleMovieClock::juggler() { return *movieJuggler(); }

void BattleMovieClock::attach() {
    auto* gpu = platform::gpu::GpuRenderer::current();
    if (!gpu) return;
    // A renderer at the same address as a gone one: its juggler says whether it holds ours.
    if (gpu == attachedTo && gpu->juggler().contains(movieJuggler().get())) return;
    gpu->juggler().add(movieJuggler());
    attachedTo = gpu;
}

void BattleMovieClock::clear() { movieJuggler()->purge(); }

std::shared_ptr<platform::Tween> BattleMovieClock::tween(std::weak_ptr<platform::PropertyObject> target, double seconds,
                                                         const platform::TweenVars& vars) {
    attach();
    return movieJuggler()->tween(std::move(target), seconds, vars);
}

void BattleMovieClock::add(std::shared_ptr<platform::Animatable> animatable) {
    attach();
    movieJuggler()->add(std::move(animatable));
}

std::shared_ptr<platform::DelayedCall> BattleMovieClock::delayedCall(double seconds, std::function<void()> fn) {
    attach();
    return movieJuggler()->delayedCall(seconds, std::move(fn));
}

}  // namespace zentrove
