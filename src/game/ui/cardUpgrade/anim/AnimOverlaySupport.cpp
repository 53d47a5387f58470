/*
 * Gives the growth overlays their common start and end: a picture of the classic half is taken so
 * that the half itself can be hidden, and endOverlay later shows the half again, runs the callback
 * and detaches the overlay. No state is kept here; the overlay holds the scene and the callback
 * between the two calls.
 */
#include "game/ui/cardUpgrade/anim/AnimOverlaySupport.h"

#include <cmath>
#include <utility>

#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/Matrix.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove::cardgrowthanim {

platform::Juggler* juggler() {
    auto* gpu = platform::gpu::GpuRenderer::current();
    return gpu ? &gpu->juggler() : nullptr;
}

std::shared_ptr<platform::gpu::GpuBundle> bundle(const char* name) { return GpuBundleManager::o().getBundle(name); }

void setPlayOnce(platform::gpu::BundleClip& clip) {
    clip.loop = false;
    clip.gotoAndStop(1);
}

ClassicHalf drawClassicHalf() {
    ClassicHalf out;
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair || !pair->cpuScene) return out;
    out.scene = pair->cpuScene;
    auto& half = *pair->cpuScene;
    // Drawn from where its content begins, so that nothing left of or above the origin is cut off.
    const auto b = half.getBounds(&half);
    // An empty or non-finite area cannot become a texture. The scene is still returned, so a
    // caller must test picture and scene separately.
    if (b.width < 1 || b.height < 1 || !std::isfinite(b.width) || !std::isfinite(b.height)) return out;
    // With content starting at x -20 and the half at x 100, drawing is shifted right by 20 and the
    // picture is placed at 80, so it covers the same spot.
    const auto m = platform::display::Matrix::translation(-b.x, -b.y);
    out.picture = std::make_shared<QELTextureImage>(CToolGpuImage::drawCpuToTexture(half, &m));
    out.picture->setName("classicPicture");
    out.picture->setX(half.x() + b.x);
    out.picture->setY(half.y() + b.y);
    return out;
}

void playBundleSound(const char* bundleName, const char* sound, const char* who) {
    auto b = bundle(bundleName);
    auto snd = b ? b->textureManager().getSound(sound) : nullptr;
    if (!snd) {
        CToolLog::o().warn(std::string(who) + ": the sound \"" + sound + "\" of \"" + bundleName + "\" is missing");
        return;
    }
    CSoundManager::getInstance().playSound(snd);
}

void endOverlay(platform::display::DisplayObject& overlay, std::weak_ptr<QCpuLayerScene>& classicHalf,
                std::function<void()>& callback) {
    if (auto half = classicHalf.lock()) half->setVisible(true);
    classicHalf.reset();
    // The callback is moved out before it runs, so ending again from inside it cannot call it
    // twice.
    auto cb = std::move(callback);
    callback = nullptr;
    if (cb) cb();
    // The parent is asked for only after the callback, which may itself have detached the overlay.
    if (auto* p = overlay.parent()) p->removeFromParentOf(overlay);
}

}  // namespace zentrove::cardgrowthanim
