/*
 * Loads the two waiting pictures one after the other into one shared store and hands out a new
 * display object on each request. The pixel data is stored once, and the GPU textures are made
 * from it when first asked for. A picture that fails to load is logged and stored as null, and its
 * getters then return null, so callers must accept that.
 */
#include "game/ui/card/CardPlaceHolder.h"

#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/Image.h"

namespace zentrove {

namespace display = platform::display;

namespace {

struct Kept {
    std::shared_ptr<display::BitmapData> big, small;
    std::shared_ptr<display::Texture> bigTexture, smallTexture;
};

Kept& kept() {
    static Kept k;
    return k;
}

std::shared_ptr<display::BitmapData> dataOf(const std::shared_ptr<display::Bitmap>& b, const char* name) {
    if (b && b->bitmapData()) return b->bitmapData();
    CToolLog::o().warn(std::string("card place-holder picture could not be loaded: ").append(name));
    return nullptr;
}

std::shared_ptr<display::Bitmap> viewOf(const std::shared_ptr<display::BitmapData>& data) {
    return data ? std::make_shared<display::Bitmap>(data) : nullptr;
}

// The texture comes in by reference so that the store's own field is filled. Later calls build
// their image on that same texture, and while it is null each call tries again.
std::shared_ptr<platform::gpu::Image> gpuOf(const std::shared_ptr<display::BitmapData>& data,
                                            std::shared_ptr<display::Texture>& texture) {
    if (!data) return nullptr;
    if (!texture) texture = display::Texture::fromBitmapData(*data);
    return texture ? std::make_shared<platform::gpu::Image>(texture) : nullptr;
}

}  // namespace

void CardPlaceHolder::loadHolder(std::function<void()> callback) {
    // The lambda is mutable so the callback can be moved on into the inner load; in a const lambda
    // the move would turn into a copy.
    QCpuImagePreload::preload(BIG, [callback = std::move(callback)](QCpuImagePreload::BitmapPtr big) mutable {
        kept().big = dataOf(big, BIG);
        QCpuImagePreload::preload(SMALL, [callback = std::move(callback)](QCpuImagePreload::BitmapPtr small) {
            kept().small = dataOf(small, SMALL);
            // Reached whether or not the pictures loaded, so a start-up that waits here still goes
            // on.
            if (callback) callback();
        });
    });
}

std::shared_ptr<display::Bitmap> CardPlaceHolder::getBigHolder() { return viewOf(kept().big); }
std::shared_ptr<display::Bitmap> CardPlaceHolder::getSmallHolder() { return viewOf(kept().small); }
std::shared_ptr<platform::gpu::Image> CardPlaceHolder::getBigGpuHolder() {
    return gpuOf(kept().big, kept().bigTexture);
}
std::shared_ptr<platform::gpu::Image> CardPlaceHolder::getSmallGpuHolder() {
    return gpuOf(kept().small, kept().smallTexture);
}

void CardPlaceHolder::reset() { kept() = Kept{}; }

}  // namespace zentrove
