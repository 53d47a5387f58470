#pragma once
#include <memory>
#include <string>

#include "platform/Bytes.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/BitmapData.h"

namespace zentrove {

// Reads one picture (PNG or JPEG) through the resource update and decodes it;
// one object serves one load, ending in one "image_complete" or "image_err".
// The decoded picture is in the image cache before anyone hears of it.
class CImageLoader : public platform::EventDispatcher, public std::enable_shared_from_this<CImageLoader> {
public:
    static inline const std::string EVENT_COMPLETE = "image_complete";
    static inline const std::string EVENT_ERROR = "image_err";
    // Pictures larger than this a side are refused (no view of ours needs one).
    static constexpr uint32_t MAX_SIDE = 4096;

    // Later calls on the same object are ignored.
    void loadImage(const std::string& fileName, bool onlyFromLocal = false);
    const std::string& source() const { return _source; }
    bool isLoading() const { return _isLoading; }

    // Whether the bytes start like a still picture the decoder takes (PNG or JPEG).
    static bool isStillPicture(const platform::Bytes& bytes);
    // Why the bytes may not go to the decoder (empty when they may): no still
    // picture, a size beyond MAX_SIDE, or a header that does not tell.
    static std::string checkPicture(const platform::Bytes& bytes);
    // The picture the bytes hold, or none with the reason in why.
    static std::shared_ptr<platform::display::BitmapData> decodePicture(const platform::Bytes& bytes,
                                                                        std::string* why = nullptr);

protected:
    void loader_completeHandler(std::shared_ptr<platform::display::BitmapData> bitmap);
    void loader_errorHandler(const std::string& why);

    std::string _source;

private:
    void _loadeImageDone(const platform::SharedBytes& bytes);
    bool _isLoading = false;
    platform::Guard _guard;
};

using CImageLoaderPtr = std::shared_ptr<CImageLoader>;

}  // namespace zentrove
