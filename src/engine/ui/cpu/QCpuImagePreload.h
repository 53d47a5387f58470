#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loader/CImageLoader.h"
#include "platform/Guard.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

// Loads pictures (file names relative to "media/") into the image cache
// before a screen is built. The callback gets a new bitmap view over the
// decoded picture, or none when it cannot be had.
class QCpuImagePreload : public std::enable_shared_from_this<QCpuImagePreload> {
public:
    using BitmapPtr = std::shared_ptr<platform::display::Bitmap>;
    using Callback = std::function<void(BitmapPtr)>;
    // (error, bitmap view): the error is always none.
    using ErrorFirstCallback = std::function<void(std::nullptr_t, BitmapPtr)>;

    // The preload object, which the caller may dispose to cancel the callback.
    static std::shared_ptr<QCpuImagePreload> preload(const std::string& imageName, Callback callback);
    // callback() once every one has ended, failures included.
    static void preloadList(const std::vector<std::string>& imageList, std::function<void()> callback,
                            bool onlyFromLocal = false);

    void preload(const std::string& value, ErrorFirstCallback callback, bool onlyFromLocal = false);
    // Stops waiting: the pending callback is never called.
    void dispose();
    ~QCpuImagePreload();

protected:
    void loader_completeHandler(platform::Event& e);
    void loader_errorHandler(platform::Event& e);

    // Weak: the loader's listeners hold the preload, and the center holds the
    // loader until its outcome, so a strong link back would never let go.
    std::weak_ptr<CImageLoader> loader;
    std::string _source;
    ErrorFirstCallback _callback;

private:
    void _loadeImageDone(const std::shared_ptr<platform::display::BitmapData>& bitmap);
    void stopWaiting();
    // Weak as well: the loader holds them, and they hold the preload.
    std::weak_ptr<platform::ListenerFn> _onComplete;
    std::weak_ptr<platform::ListenerFn> _onError;
    platform::Guard _guard;
};

}  // namespace zentrove
