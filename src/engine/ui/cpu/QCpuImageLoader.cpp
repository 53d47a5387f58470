#include "engine/ui/cpu/QCpuImageLoader.h"

#include "engine/loader/CImageCache.h"
#include "engine/loader/CImageLoaderEvent.h"
#include "engine/loader/CLoaderCenter.h"

namespace zentrove {

using platform::display::Bitmap;
using platform::display::BitmapData;

QCpuImageLoader::~QCpuImageLoader() { stopWaiting(); }

void QCpuImageLoader::dispose() {
    stopWaiting();
    if (_image) QCpuNode::removeChild(_image);
    if (placeHolder) QCpuNode::removeChild(placeHolder);
    QCpuNode::dispose();
}

void QCpuImageLoader::setImageSource(const std::string& value, DisplayObjectPtr holder) {
    if (holder) placeHolder = std::move(holder);
    const std::string full = "media/" + value;
    if (full == _source) return;
    _source = full;
    if (_image) QCpuNode::removeChild(_image);
    if (placeHolder) addChild(placeHolder);
    _isLoaded = false;
    if (auto bitmap = CImageCache::o().getBitmap(full)) {
        _loadeImageDone(bitmap);
        return;
    }
    stopWaiting();
    // The handlers hold the view only weakly: a view dropped while waiting goes at once.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    QCpuImageLoader* self = this;
    auto alive = [weak, self]() -> QCpuImageLoader* { return weak.expired() ? nullptr : self; };
    _onComplete = platform::listener([alive](platform::Event& e) {
        if (auto* v = alive()) v->loader_completeHandler(e);
    });
    _onError = platform::listener([alive](platform::Event& e) {
        if (auto* v = alive()) v->loader_errorHandler(e);
    });
    loader = CLoaderCenter::o().getLoader(full);
    loader->addEventListener(CImageLoader::EVENT_COMPLETE, _onComplete);
    loader->addEventListener(CImageLoader::EVENT_ERROR, _onError);
    loader->loadImage(full);
}

void QCpuImageLoader::stopWaiting() {
    if (loader) {
        loader->removeEventListener(CImageLoader::EVENT_COMPLETE, _onComplete);
        loader->removeEventListener(CImageLoader::EVENT_ERROR, _onError);
    }
    loader.reset();
}

void QCpuImageLoader::loader_completeHandler(platform::Event& e) {
    auto* ev = e.as<CImageLoaderEvent>();
    _loadeImageDone(ev ? ev->bitmapData : nullptr);
}

void QCpuImageLoader::loader_errorHandler(platform::Event&) { stopWaiting(); }

void QCpuImageLoader::_loadeImageDone(const std::shared_ptr<BitmapData>& bitmap) {
    stopWaiting();
    if (!bitmap) return;
    _image = std::make_shared<Bitmap>(bitmap);
    _image->setSmoothing(_smoothing);
    addChild(_image);
    if (placeHolder) QCpuNode::removeChild(placeHolder);
    _isLoaded = true;
}

void QCpuImageLoader::setSmoothing(bool value) {
    _smoothing = value;
    if (_image) _image->setSmoothing(value);
}

}  // namespace zentrove
