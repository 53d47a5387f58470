#include "platform/display/gpu/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace zentrove::platform::gpu {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()),
      _textures(std::move(textures)),
      _fps(std::isfinite(fps) && fps > 0 ? fps : 12) {}

void MovieClip::show(int frame) {
    if (frame == _currentFrame && texture() == _textures[frame]) return;
    _currentFrame = frame;
    setTexture(_textures[frame]);
    readjustSize();
}

void MovieClip::setCurrentFrame(int frame) {
    if (_textures.empty()) return;
    frame = std::clamp(frame, 0, numFrames() - 1);
    _currentTime = frame / _fps;
    show(frame);
}

void MovieClip::stop() {
    _playing = false;
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
    // An endless step would loop over the frames for ever.
    if (!_playing || !(seconds > 0) || !std::isfinite(seconds) || _textures.empty()) return;
    const double total = totalTime();
    const double frameTime = 1 / _fps;
    if (_loop && _currentTime >= total) _currentTime = 0;
    if (_currentTime >= total) return;  // ended, not looping
    _currentTime += seconds;
    auto keep = weak_from_this().lock();  // a listener may let go of the clip
    int frame = _currentFrame;
    // The frame whose time span holds the current time; each pass over the end counts once.
    while (_currentTime >= (frame + 1) * frameTime) {
        if (frame == numFrames() - 1) {
            if (_loop) {
                _currentTime -= total;
                frame = 0;
                show(frame);
                dispatchEventWith(COMPLETE);
                if (!_playing || _textures.empty()) return;
                frame = _currentFrame;  // a listener may have moved it
                continue;
            }
            _currentTime = total;
            show(frame);
            dispatchEventWith(COMPLETE);
            return;
        }
        ++frame;
    }
    show(frame);
}

}  // namespace zentrove::platform::gpu
