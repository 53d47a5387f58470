/*
 * Fetches the bytes of a texture file, from CImageCache when it holds them and otherwise through a
 * loader from CLoaderCenter, and hands them to one callback. The name made by fullName serves both
 * as the cache key and as the name to load. The first callback argument is always null, so a
 * failed load shows only as null bytes. A cache hit calls back before preload returns.
 */
#include "engine/ui/gpu/QELGtxPreload.h"

#include "engine/loader/CGtxLoaderEvent.h"
#include "engine/loader/CImageCache.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/ui/func/PreloadSupport.h"
#include "engine/utils/ManufacturerUtils.h"

namespace zentrove {

std::shared_ptr<QELGtxPreload> QELGtxPreload::preload(const std::string& imageName, Callback callback) {
    auto p = std::make_shared<QELGtxPreload>();
    p->preload(imageName, [callback](std::nullptr_t, platform::SharedBytes bytes) {
        if (callback) callback(std::move(bytes));
    });
    return p;
}

void QELGtxPreload::preloadList(const std::vector<std::string>& imageList, std::function<void()> callback,
                                bool onlyFromLocal) {
    zentrove::preload::each<QELGtxPreload>(imageList, std::move(callback), onlyFromLocal);
}

std::string QELGtxPreload::fullName(const std::string& imageName) {
    const std::string type = ManufacturerUtils::getManufacturerType();
    // Any type other than Android and iOS keeps this folder, so "a.gtx" becomes
    // "media/gtxWindows/a.gtx".
    std::string folder = "gtxWindows/";
    if (type == ManufacturerUtils::TYPE_ANDROID) folder = "gtxAndroid/";
    else if (type == ManufacturerUtils::TYPE_IOS) folder = "gtxiOs/";
    return "media/" + folder + imageName;
}

void QELGtxPreload::preload(const std::string& value, ErrorFirstCallback callback, bool onlyFromLocal) {
    _callback = std::move(callback);
    const std::string full = fullName(value);
    if (full == _source) return;
    _source = full;
    if (auto bytes = CImageCache::o().getBytes(full)) {
        // The callback is moved out before it runs, so it can start another preload on this object
        // without the new callback being cleared afterwards.
        auto cb = std::move(_callback);
        _callback = nullptr;
        if (cb) cb(nullptr, bytes);
        return;
    }
    // The listeners stay for the loader's life (it ends after its outcome),
    // so every later outcome of the same loader is stored too.
    // A preload its caller owns alone is only reached while it lives.
    auto [onComplete, onError] = zentrove::preload::outcomeListeners(
        *this, _guard, &QELGtxPreload::loader_completeHandler, &QELGtxPreload::loader_errorHandler);
    auto loader = CLoaderCenter::o().getGtxLoader(full, onlyFromLocal);
    // Listening starts before loadImage, so an outcome sent during that call is not missed.
    loader->addEventListener(CGtxLoader::EVENT_COMPLETE, onComplete);
    loader->addEventListener(CGtxLoader::EVENT_ERROR, onError);
    loader->loadImage(full, onlyFromLocal);
}

void QELGtxPreload::loader_completeHandler(platform::Event& e) {
    auto* ev = e.as<CGtxLoaderEvent>();
    _loadeGtxDone(ev ? ev->gtxData : nullptr);
}

void QELGtxPreload::loader_errorHandler(platform::Event&) { _loadeGtxDone(nullptr); }

void QELGtxPreload::_loadeGtxDone(const platform::SharedBytes& bytes) {
    // Null bytes mean failure and are kept out of the cache. A repeated outcome finds _callback
    // empty and only stores its bytes.
    if (bytes) CImageCache::o().addCache(_source, bytes);
    auto cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb(nullptr, bytes);
}

}  // namespace zentrove
