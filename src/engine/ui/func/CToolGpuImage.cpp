/*
 * Makes textures and images for the GPU tree out of bitmaps and display objects, and captures the
 * stage as a bitmap. The drawCpu functions paint into a BitmapData and upload it, while the
 * drawGpu functions render straight into a render texture; each image function wraps the result of
 * its texture counterpart.
 */
#include "engine/ui/func/CToolGpuImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/func/CImageUtils.h"
#include "platform/display/RenderContext.h"
#include "platform/display/gpu/GpuRenderer.h"

namespace zentrove {

using platform::display::BitmapData;
using platform::display::Matrix;
using platform::display::Texture;
using platform::gpu::Image;

// Shows the left part of an image without squeezing it, by moving the right-hand corners (1 and 3)
// in the texture and the width together. With percent 0.25 and originWidth 200, the left quarter
// is shown 50 wide. originWidth must be the full width: passing the already cut one would shrink
// the image again on each call.
void CToolGpuImage::cutImageWidth(Image& image, double percent, double originWidth) {
    percent = std::clamp(percent, 0.0, 1.0);
    image.setTexCoords(1, percent, 0);
    image.setTexCoords(3, percent, 1);
    image.setWidth(originWidth * percent);
}

std::shared_ptr<Image> CToolGpuImage::Tile(const BitmapData& bitmap, int h, int v) {
    // Out-of-range counts are pulled in: 0 gives 1 and 100 gives 64.
    h = std::clamp(h, 1, 64);
    v = std::clamp(v, 1, 64);
    return std::make_shared<Image>(Texture::fromBitmapData(*bitmap.tiled(h, v)));
}

platform::display::ColorMatrixFilter CToolGpuImage::CreateGrayFilter() {
    // GetGreyFilter returns exactly one filter, a colour matrix, so front() and std::get both
    // hold.
    return std::get<platform::display::ColorMatrixFilter>(CImageUtils::GetGreyFilter(0).front());
}

std::shared_ptr<Texture> CToolGpuImage::drawCpuToTexture(platform::display::DisplayObject& object,
                                                         const Matrix* matrix) {
    // Starts fully transparent, so places the object does not cover stay see-through.
    BitmapData data(static_cast<int>(std::floor(object.width())), static_cast<int>(std::floor(object.height())), true,
                    0);
    data.draw(object, matrix ? *matrix : Matrix{});
    return Texture::fromBitmapData(data);
}

std::shared_ptr<QELTextureImage> CToolGpuImage::drawCpuToImage(platform::display::DisplayObject& object) {
    return std::make_shared<QELTextureImage>(drawCpuToTexture(object));
}

CToolGpuImage::Atlas CToolGpuImage::drawGpuToTexture(platform::display::DisplayObject& object) {
    double w = object.width(), h = object.height();
    // Rounded up so that a fractional edge still fits: 100.2 gives 101.
    auto rt = platform::gpu::RenderTexture::create(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    // Position and pivot are zeroed only for the drawing and put back afterwards; rotation and
    // scale stay in effect.
    double x = object.x(), y = object.y(), px = object.pivotX(), py = object.pivotY();
    object.setX(0);
    object.setY(0);
    object.setPivotX(0);
    object.setPivotY(0);
    // Bounds may start left of or above the origin (rotation): shift them onto the atlas.
    auto b = object.transformationMatrix().applyBounds(object.localBounds());
    // A 100 x 40 box turned by 90 degrees spans x from -40 to 0, so b.x is -40 and the shift adds
    // 40.
    Matrix m = object.transformationMatrix().then(Matrix::translation(-b.x, -b.y));
    rt->draw(object, &m);
    object.setX(x);
    object.setY(y);
    object.setPivotX(px);
    object.setPivotY(py);
    return {rt, Texture::fromTexture(rt, {0, 0, rt->width(), rt->height()})};
}

std::shared_ptr<QELTextureImage> CToolGpuImage::drawGpuToImage(platform::display::DisplayObject& object) {
    auto atlas = drawGpuToTexture(object);
    return std::make_shared<QELTextureImage>(atlas.t, atlas.texture);
}

std::shared_ptr<BitmapData> CToolGpuImage::takeScreenshot(double scl) {
    auto* gpu = platform::gpu::GpuRenderer::current();
    auto* rc = platform::display::RenderContext::current();
    // Written as !(scl > 0) so that NaN is refused along with zero and negative scales.
    if (!gpu || !rc || !(scl > 0)) return nullptr;
    auto& st = gpu->stage();
    int w = static_cast<int>(st.stageWidth() * scl), h = static_cast<int>(st.stageHeight() * scl);
    // The stage colour is given full alpha, which makes the background opaque.
    SDL_Surface* s = rc->renderToSurface(
        w, h, [&] { st.render(*rc, Matrix::scaling(scl, scl), 1); }, 0xFF000000u | st.color());
    return s ? std::make_shared<BitmapData>(s) : nullptr;
}

}  // namespace zentrove
