#pragma once
#include <memory>
#include <string>

#include "engine/loader/CImageLoader.h"
#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Guard.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

// A classic node showing one picture by file name (relative to "media/"),
// with a place-holder until it arrives; a late outcome for an earlier source
// is never shown.
class QCpuImageLoader : public QCpuNode {
public:
    explicit QCpuImageLoader(const std::string& name = "", Params params = nullptr)
        : QCpuNode(name, std::move(params)) {}
    ~QCpuImageLoader() override;
    std::string className() const override { return "QCpuImageLoader"; }

    void dispose() override;
    // The full resource name ("media/" + file name), or "" before the first source.
    const std::string& source() const { return _source; }
    virtual void setImageSource(const std::string& value, DisplayObjectPtr placeHolder = nullptr);
    bool isLoaded() const { return _isLoaded; }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool value);
    // The bitmap view shown, or none.
    const std::shared_ptr<platform::display::Bitmap>& image() const { return _image; }

protected:
    virtual void loader_completeHandler(platform::Event& e);
    virtual void loader_errorHandler(platform::Event& e);
    void stopWaiting();
    // Runs each time a picture has been put in (image shown, place-holder gone, loaded flag set).
    virtual void onImagePut() {}

    std::shared_ptr<platform::display::Bitmap> _image;
    DisplayObjectPtr placeHolder;
    bool _isLoaded = false;
    CImageLoaderPtr loader;
    bool _smoothing = true;
    std::string _source;

private:
    void _loadeImageDone(const std::shared_ptr<platform::display::BitmapData>& bitmap);
    platform::Listener _onComplete;
    platform::Listener _onError;
    platform::Guard _guard;
};

}  // namespace zentrove
