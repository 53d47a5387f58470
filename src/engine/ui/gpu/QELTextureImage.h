#pragma once
#include <memory>

#include "platform/display/gpu/Image.h"

namespace zentrove {

// An image that owns the texture it shows, and the atlas it was drawn into
// when there is one: disposing the image frees both.
class QELTextureImage : public platform::gpu::Image {
public:
    explicit QELTextureImage(std::shared_ptr<platform::display::Texture> texture,
                             std::shared_ptr<platform::display::Texture> parentTexture = nullptr);
    std::string className() const override { return "QELTextureImage"; }
    const std::shared_ptr<platform::display::Texture>& parentTexture() const { return _parentTexture; }
    void dispose() override;

private:
    std::shared_ptr<platform::display::Texture> _parentTexture;
};

}  // namespace zentrove
