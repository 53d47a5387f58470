#pragma once
// What the two result overlays of card growth share: the GPU clock, the
// bundle, children by name, the picture standing in for the classic half, and
// the bundle's sounds.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

namespace platform {
class Juggler;
namespace gpu {
class BundleClip;
class GpuBundle;
}  // namespace gpu
}  // namespace platform

class QCpuLayerScene;
class QELTextureImage;

namespace cardgrowthanim {

// The GPU stage's animation clock; none without a GPU stage.
platform::Juggler* juggler();
std::shared_ptr<platform::gpu::GpuBundle> bundle(const char* name);

template <class T>
std::shared_ptr<T> child(const platform::display::DisplayObjectPtr& parent, const std::string& name) {
    auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(parent.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}

// A clip that plays once when started and rests stopped on its first frame until then.
void setPlayOnce(platform::gpu::BundleClip& clip);

// The classic half of the running paired scene drawn into one picture placed
// where the half lies (none when no paired scene runs or it shows nothing),
// and the half itself, which the caller hides.
struct ClassicHalf {
    std::shared_ptr<QELTextureImage> picture;
    std::shared_ptr<QCpuLayerScene> scene;
};
ClassicHalf drawClassicHalf();

// A sound of the bundle's assets through the sound manager (silent while effects are off).
void playBundleSound(const char* bundleName, const char* sound, const char* who);

// The end tap of an overlay: the hidden classic half shows again, the callback runs once, and the overlay leaves
// its parent (the caller disposes it after).
void endOverlay(platform::display::DisplayObject& overlay, std::weak_ptr<QCpuLayerScene>& classicHalf,
                std::function<void()>& callback);

}  // namespace cardgrowthanim
}  // namespace zentrove
