/*
 * Ties the life of a shown texture, and of the atlas behind it, to the image.
 */
#include "engine/ui/gpu/QELTextureImage.h"

namespace zentrove {

QELTextureImage::QELTextureImage(std::shared_ptr<platform::display::Texture> texture,
                                 std::shared_ptr<platform::display::Texture> parentTexture)
    : platform::gpu::Image(std::move(texture)), _parentTexture(std::move(parentTexture)) {}

void QELTextureImage::dispose() {
    if (texture()) texture()->dispose();
    if (_parentTexture) {
        _parentTexture->dispose();
        // With the pointer dropped, a second dispose skips the atlas.
        _parentTexture.reset();
    }
    platform::gpu::Image::dispose();
}

}  // namespace zentrove
