#pragma once
#include <memory>

#include "engine/ui/gpu/QELTextureImage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/RenderTexture.h"

namespace zentrove {

// Images, filters and drawings on the GPU tree.
class CToolGpuImage {
public:
    struct Atlas {
        std::shared_ptr<platform::gpu::RenderTexture> texture;
        // The drawing, under the name "t".
        std::shared_ptr<platform::display::Texture> t;
    };

    // Shows the left part (percent, clamped to 0 .. 1) of the texture as a bar of originWidth * percent.
    static void cutImageWidth(platform::gpu::Image& image, double percent, double originWidth);
    // An image repeating the picture horizontally x vertically times.
    static std::shared_ptr<platform::gpu::Image> Tile(const platform::display::BitmapData& bitmap, int horizontally,
                                                      int vertically);
    static platform::display::ColorMatrixFilter CreateGrayFilter();
    // The classic object drawn in its own coordinates (then matrix) into a transparent texture of its size.
    static std::shared_ptr<platform::display::Texture> drawCpuToTexture(
        platform::display::DisplayObject& object, const platform::display::Matrix* matrix = nullptr);
    // An image owning that texture.
    static std::shared_ptr<QELTextureImage> drawCpuToImage(platform::display::DisplayObject& object);
    // The GPU object's drawing at the atlas's top-left, with its own scale and rotation.
    static Atlas drawGpuToTexture(platform::display::DisplayObject& object);
    // An image over the drawing "t", owning it and its atlas.
    static std::shared_ptr<QELTextureImage> drawGpuToImage(platform::display::DisplayObject& object);
    // The whole GPU stage, scaled by scl, on the stage colour.
    static std::shared_ptr<platform::display::BitmapData> takeScreenshot(double scl = 1);
};

}  // namespace zentrove
