/*
 * Fetches one picture at a time, from the image cache at once or through a loader from the center
 * later, and hands the result to a callback. Each path that delivers moves the callback out first,
 * so it runs at most once per request. Both loader outcomes end in _loadeImageDone, which unhooks
 * the listeners before it calls out.
 */
#include "engine/ui/cpu/QCpuImagePreload.h"

#include "engine/loader/CImageCache.h"
#include "engine/loader/CImageLoaderEvent.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/ui/func/PreloadSupport.h"

namespace zentrove {

using platform::display::Bitmap;
using platform::display::BitmapData;

std::shared_ptr<QCpuImagePreload> QCpuImagePreload::preload(const std::string& imageName, Callback callback) {
    auto p = std::make_shared<QCpuImagePreload>();
    // The two-parameter lambda selects the member overload, since it cannot convert to the
    // one-argument Callback. With a cached picture the callback has already run when the object is
    // returned.
    p->preload(imageName, [callback](std::nullptr_t, BitmapPtr bitmap) {
        if (callback) callback(std::move(bitmap));
    });
    return p;
}

void QCpuImagePreload::preloadList(const std::vector<std::string>& imageList, std::function<void()> callback,
                                   bool onlyFromLocal) {
    zentrove::preload::each<QCpuImagePreload>(imageList, std::move(callback), onlyFromLocal);
}

QCpuImagePreload::~QCpuImagePreload() { stopWaiting(); }

void QCpuImagePreload::preload(const std::string& value, ErrorFirstCallback callback, bool onlyFromLocal) {
    _callback = std::move(callback);
    const std::string full = "media/" + value;
    if (full == _source) return;
    _source = full;
    if (auto bitmap = CImageCache::o().getBitmap(full)) {
        // Emptied before the call, so a callback that starts another preload on this object does
        // not have its new callback cleared afterwards.
        auto cb = std::move(_callback);
        _callback = nullptr;
        if (cb) cb(nullptr, std::make_shared<Bitmap>(bitmap));
        return;
    }
    stopWaiting();
    // The loader's listeners keep a shared preload alive until its outcome
    // (the center keeps the loader); stopping to wait lets it go. One that its
    // caller owns alone is only reached while it lives.
    auto [onComplete, onError] = zentrove::preload::outcomeListeners(
        *this, _guard, &QCpuImagePreload::loader_completeHandler, &QCpuImagePreload::loader_errorHandler);
    _onComplete = onComplete;
    _onError = onError;
    auto l = CLoaderCenter::o().getLoader(full, onlyFromLocal);
    loader = l;
    l->addEventListener(CImageLoader::EVENT_COMPLETE, onComplete);
    l->addEventListener(CImageLoader::EVENT_ERROR, onError);
    l->loadImage(full, onlyFromLocal);
}

void QCpuImagePreload::stopWaiting() {
    // An expired loader or listener has nothing left to unhook and is skipped, so a second call
    // finds nothing to do.
    if (auto l = loader.lock()) {
        if (auto c = _onComplete.lock()) l->removeEventListener(CImageLoader::EVENT_COMPLETE, c);
        if (auto e = _onError.lock()) l->removeEventListener(CImageLoader::EVENT_ERROR, e);
    }
    loader.reset();
    _onComplete.reset();
    _onError.reset();
}

void QCpuImagePreload::dispose() {
    stopWaiting();
    _callback = nullptr;
}

void QCpuImagePreload::loader_completeHandler(platform::Event& e) {
    // An event of another type yields a null picture, the same result as an error.
    auto* ev = e.as<CImageLoaderEvent>();
    _loadeImageDone(ev ? ev->bitmapData : nullptr);
}

void QCpuImagePreload::loader_errorHandler(platform::Event&) { _loadeImageDone(nullptr); }

void QCpuImagePreload::_loadeImageDone(const std::shared_ptr<BitmapData>& bitmap) {
    auto keep = weak_from_this().lock();  // the listeners that held it go now
    stopWaiting();
    auto cb = std::move(_callback);
    _callback = nullptr;
    // A failure arrives as (nullptr, nullptr); the missing bitmap is the only sign of it.
    if (cb) cb(nullptr, bitmap ? std::make_shared<Bitmap>(bitmap) : nullptr);
}

}  // namespace zentrove
