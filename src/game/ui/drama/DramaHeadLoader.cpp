/*
 * Loads a speaker's head through the base loader, adds the case of an entry without a speaker, and
 * reports each picture put to its owner.
 */
#include "game/ui/drama/DramaHeadLoader.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

DramaHeadLoader::DramaHeadLoader(OnShown onShown) : QCpuImageLoader("DramaHeadLoader"), _onShown(std::move(onShown)) {}

void DramaHeadLoader::setImageSource(const std::string& value, DisplayObjectPtr placeHolder) {
    // An empty name clears picture and source without running onShown, so the owner places
    // nothing.
    if (value.empty()) {
        // Nobody speaks: no head, and nothing to load.
        stopWaiting();
        if (_image) QCpuNode::removeChild(_image);
        _image.reset();
        _source.clear();
        _isLoaded = false;
        return;
    }
    CToolLog::o().debug("headpic:media/" + value);
    QCpuImageLoader::setImageSource(value, std::move(placeHolder));
}

void DramaHeadLoader::onImagePut() {
    // Calling an empty std::function would throw.
    if (_onShown) _onShown();
}

}  // namespace zentrove
