// The picture and compressed-texture readers of the image loaders: the bytes
// as a picture file (PNG or JPEG only, at most 4096 pixels a side) and as a
// ".gtx" file. Either there is a picture of a size within the limit, or none
// with a reason; never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/loader/CImageLoader.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/CompressedTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zentrove::CImageLoader;
    const zentrove::platform::Bytes bytes(data, data + size);

    std::string why;
    const auto bitmap = CImageLoader::decodePicture(bytes, &why);
    if (bitmap) {
        if (bitmap->width() <= 0 || bitmap->height() <= 0) std::abort();
        if (bitmap->width() > static_cast<int>(CImageLoader::MAX_SIDE) ||
            bitmap->height() > static_cast<int>(CImageLoader::MAX_SIDE))
            std::abort();
        if (!CImageLoader::isStillPicture(bytes)) std::abort();
    } else if (why.empty()) {
        std::abort();
    }

    std::string error;
    const auto texture = zentrove::platform::display::CompressedTexture::decode(bytes, &error);
    if (texture) {
        if (!(texture->width() >= 1 && texture->width() <= 4096 && texture->height() >= 1 && texture->height() <= 4096))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
