/*
 * Shows a picture by path, from the image cache or through a loader, with an optional placeholder
 * until it comes. Both ways end in _loadeImageDone(), which swaps the placeholder for the bitmap
 * and calls onImagePut() for subclasses. At most one loader is waited for at a time.
 */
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
    // The same path is not loaded again, though a new placeholder has already been stored by now.
    if (full == _source) return;
    _source = full;
    if (_image) QCpuNode::removeChild(_image);
    if (placeHolder) addChild(placeHolder);
    _isLoaded = false;
    if (auto bitmap = CImageCache::o().getBitmap(full)) {
        _loadeImageDone(bitmap);
        return;
    }
    // Leaves the earlier loader first, so a late result for the old path cannot replace the new
    // picture.
    stopWaiting();
    // The handlers do not keep the view: they are tied to its guard, so a view
    // gone while an outcome is delivered (however it was owned) hears nothing.
    auto complete = _guard.wrap([this](platform::Event* e) { loader_completeHandler(*e); });
    auto error = _guard.wrap([this](platform::Event* e) { loader_errorHandler(*e); });
    _onComplete = platform::listener([complete](platform::Event& e) mutable { complete(&e); });
    _onError = platform::listener([error](platform::Event& e) mutable { error(&e); });
    loader = CLoaderCenter::o().getLoader(full);
    // Listening starts before loadImage(), so an outcome delivered during that call is heard too.
    loader->addEventListener(CImageLoader::EVENT_COMPLETE, _onComplete);
    loader->addEventListener(CImageLoader::EVENT_ERROR, _onError);
    loader->loadImage(full);
}

// Only this view's interest ends here; the loader is not told to cancel.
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

// After a failure the placeholder stays up and _isLoaded stays false.
void QCpuImageLoader::loader_errorHandler(platform::Event&) { stopWaiting(); }

void QCpuImageLoader::_loadeImageDone(const std::shared_ptr<BitmapData>& bitmap) {
    stopWaiting();
    // An empty result ends the wait but leaves the placeholder showing.
    if (!bitmap) return;
    _image = std::make_shared<Bitmap>(bitmap);
    _image->setSmoothing(_smoothing);
    addChild(_image);
    if (placeHolder) QCpuNode::removeChild(placeHolder);
    _isLoaded = true;
    // Called last, so a subclass finds the bitmap added and the loaded flag set.
    onImagePut();
}

void QCpuImageLoader::setSmoothing(bool value) {
    // The value is kept for pictures that arrive later.
    _smoothing = value;
    if (_image) _image->setSmoothing(value);
}

}  // namespace zentrove
