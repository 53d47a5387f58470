#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"

namespace zentrove {

// Loads compressed GPU textures (file names relative to "media/", read from
// the folder of the device's platform) into the image cache. A preload cannot
// be cancelled.
class QELGtxPreload : public std::enable_shared_from_this<QELGtxPreload> {
public:
    using Callback = std::function<void(platform::SharedBytes)>;
    using ErrorFirstCallback = std::function<void(std::nullptr_t, platform::SharedBytes)>;

    static std::shared_ptr<QELGtxPreload> preload(const std::string& imageName, Callback callback);
    static void preloadList(const std::vector<std::string>& imageList, std::function<void()> callback,
                            bool onlyFromLocal = false);
    // The full resource name of a texture file for this device: "media/gtxAndroid/...",
    // "media/gtxiOs/..." or "media/gtxWindows/...".
    static std::string fullName(const std::string& imageName);

    void preload(const std::string& value, ErrorFirstCallback callback, bool onlyFromLocal = false);
    // Does nothing: the callback still comes.
    void dispose() {}

protected:
    void loader_completeHandler(platform::Event& e);
    void loader_errorHandler(platform::Event& e);

    std::string _source;
    ErrorFirstCallback _callback;

private:
    void _loadeGtxDone(const platform::SharedBytes& bytes);
    platform::Guard _guard;
};

}  // namespace zentrove
