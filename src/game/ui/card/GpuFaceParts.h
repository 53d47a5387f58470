#pragma once
#include <memory>
#include <string>

#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

// The parts the GPU card faces are built from, found the same way on every
// face: a missing bundle, sprite or part is logged under the face's name
// and stood in for by an empty one, so a refresh never meets a null part.
class GpuFaceParts {
public:
    GpuFaceParts(std::string face, const char* bundle, const char* sprite);

    // The face's sprite of the bundle, or an empty stand-in.
    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    // A named sprite inside the content, or a new empty one added to it.
    std::shared_ptr<platform::gpu::GpuSprite> holder(const char* name) const;
    // A named text inside the content in the embedded font; none when missing.
    std::shared_ptr<platform::gpu::GpuTextField> text(const char* name) const;
    // A transparent button scale times the content's size, at the content's top-left corner.
    std::shared_ptr<platform::ui::Button> clickLayer(double scale) const;
    void warn(const std::string& what) const;

    // Empties a holder, disposing what it held.
    static void clear(platform::gpu::GpuSprite& holder);

private:
    std::string _face;
    std::shared_ptr<platform::gpu::BundleSprite> _content;
};

}  // namespace zentrove
