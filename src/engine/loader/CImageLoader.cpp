#include "engine/loader/CImageLoader.h"

#include "engine/loader/CImageCache.h"
#include "engine/loader/CImageLoaderEvent.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

using platform::display::BitmapData;

namespace {

std::string largerThanMaxSide() {
    return std::string("the picture is larger than ").append(std::to_string(CImageLoader::MAX_SIDE)) + " pixels a side";
}

// A JPEG's size stands in its frame header, found the way libjpeg finds it:
// bytes up to the next 0xFF, fill bytes 0xFF and stuffed zeros are skipped,
// restart markers carry no length, every other segment is skipped by its
// length. Whatever leaves the size in doubt is refused: the decoder allocates
// for the size it reads.
std::string checkJpegFrame(const platform::Bytes& b) {
    const std::string untold = "the picture's size cannot be told";
    const std::size_t n = b.size();
    std::size_t at = 2;  // past the start of image
    for (;;) {
        uint8_t marker = 0;
        while (marker == 0) {
            while (at < n && b[at] != 0xFF) ++at;
            while (at < n && b[at] == 0xFF) ++at;
            if (at >= n) return untold;
            marker = b[at++];
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Tables, restart interval, line count, application data and comments.
        const bool skipped = marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
                             (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        // A scan, the end or a second start before any frame, or a marker the decoder does not know.
        if (!frame && !skipped) return untold;
        if (n - at < 2) return untold;
        const std::size_t length = (std::size_t(b[at]) << 8) | b[at + 1];
        if (length < 2) return untold;
        if (!frame) {
            if (length > n - at) return untold;
            at += length;
            continue;
        }
        // The size the frame claims is told even when the rest of it is missing.
        if (length < 8 || n - at < 8) return untold;
        const uint32_t height = (uint32_t(b[at + 3]) << 8) | b[at + 4];
        const uint32_t width = (uint32_t(b[at + 5]) << 8) | b[at + 6];
        const std::size_t components = b[at + 7];
        if (width > CImageLoader::MAX_SIDE || height > CImageLoader::MAX_SIDE) return largerThanMaxSide();
        if (components == 0 || length != 8 + 3 * components || length > n - at) return untold;
        if (width == 0 || height == 0) return "the picture has no pixels";
        return {};
    }
}

}  // namespace

bool CImageLoader::isStillPicture(const platform::Bytes& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= sizeof png && std::equal(png, png + sizeof png, b.begin())) return true;
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

std::string CImageLoader::checkPicture(const platform::Bytes& bytes) {
    // Only still pictures: the decoder would also take GIF or BMP files.
    if (!isStillPicture(bytes)) return "no PNG or JPEG picture";
    // A PNG's header gives its size: one that claims more than any screen of
    // ours shows is refused before the decoder allocates for it.
    if (bytes[0] == 0x89) {
        const auto be32 = [&](std::size_t at) {
            return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
                   uint32_t(bytes[at + 3]);
        };
        if (bytes.size() >= 24 && (be32(16) > MAX_SIDE || be32(20) > MAX_SIDE)) return largerThanMaxSide();
        // Every chunk must lie whole in the bytes up to the end chunk: the
        // decoder spins a long time over a file cut short inside its data.
        bool ended = false;
        for (std::size_t at = 8; at + 12 <= bytes.size();) {
            const std::size_t length = be32(at);
            if (length > bytes.size() - at - 12) break;
            if (bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D') {
                ended = true;
                break;
            }
            at += 12 + length;
        }
        if (!ended) return "the picture is cut short";
    }
    if (bytes[0] == 0xFF) return checkJpegFrame(bytes);
    return {};
}

std::shared_ptr<BitmapData> CImageLoader::decodePicture(const platform::Bytes& bytes, std::string* why) {
    const auto fail = [why](const std::string& reason) -> std::shared_ptr<BitmapData> {
        if (why) *why = reason;
        return nullptr;
    };
    if (std::string refused = checkPicture(bytes); !refused.empty()) return fail(refused);
    auto bitmap = BitmapData::decode(std::string(bytes.begin(), bytes.end()),
                                     bytes[0] == 0x89 ? BitmapData::Format::Png : BitmapData::Format::Jpeg);
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return fail("the picture does not decode");
    if (bitmap->width() > static_cast<int>(MAX_SIDE) || bitmap->height() > static_cast<int>(MAX_SIDE))
        return fail(largerThanMaxSide());
    return bitmap;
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
    std::string why;
    auto bitmap = decodePicture(*bytes, &why);
    if (!bitmap) {
        loader_errorHandler(why);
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
