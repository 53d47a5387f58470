#include "engine/loader/CImageLoader.h"

#include "engine/loader/CImageCache.h"
#include "engine/loader/CImageLoaderEvent.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

using platform::display::BitmapData;

bool CImageLoader::isStillPicture(const platform::Bytes& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= sizeof png && std::equal(png, png + sizeof png, b.begin())) return true;
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

void CImageLoader::loadImage(const std::string& fileName, bool onlyFromLocal) {
    if (_isLoading) return;
    _isLoading = true;
    _source = fileName;
    CUpdateManager::o().loadFileBytes(
        _source, _guard.wrap([this](platform::SharedBytes bytes) { _loadeImageDone(bytes); }), onlyFromLocal);
}

void CImageLoader::_loadeImageDone(const platform::SharedBytes& bytes) {
    auto self = shared_from_this();  // the center lets go of it while it reports
    if (!bytes) {
        CImageLoaderEvent e(EVENT_ERROR, nullptr);
        dispatchEvent(e);
        return;
    }
    // Only still pictures: the decoder would also take GIF or BMP files.
    if (!isStillPicture(*bytes)) {
        loader_errorHandler("no PNG or JPEG picture");
        return;
    }
    // A PNG's header gives its size: one that claims more than any screen of
    // ours shows is refused before the decoder allocates for it.
    if (bytes->size() >= 24 && (*bytes)[0] == 0x89) {
        const auto be32 = [&](std::size_t at) {
            return (uint32_t((*bytes)[at]) << 24) | (uint32_t((*bytes)[at + 1]) << 16) |
                   (uint32_t((*bytes)[at + 2]) << 8) | uint32_t((*bytes)[at + 3]);
        };
        if (be32(16) > MAX_SIDE || be32(20) > MAX_SIDE) {
            loader_errorHandler("the picture is larger than " + std::to_string(MAX_SIDE) + " pixels a side");
            return;
        }
    }
    auto bitmap = BitmapData::decode(std::string(bytes->begin(), bytes->end()));
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) {
        loader_errorHandler("the picture does not decode");
        return;
    }
    loader_completeHandler(std::move(bitmap));
}

void CImageLoader::loader_completeHandler(std::shared_ptr<BitmapData> bitmap) {
    CImageCache::o().addCache(_source, bitmap);
    CImageLoaderEvent e(EVENT_COMPLETE, std::move(bitmap));
    dispatchEvent(e);
}

void CImageLoader::loader_errorHandler(const std::string& why) {
    CToolLog::o().warn("image " + _source + ": " + why);
    CImageLoaderEvent e(EVENT_ERROR, nullptr);
    dispatchEvent(e);
}

}  // namespace zentrove
