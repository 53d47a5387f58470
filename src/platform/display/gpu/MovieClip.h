#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/gpu/Image.h"
#include "platform/tween/Animatable.h"

namespace zentrove::platform::gpu {

// A GPU frame clip: shows a list of textures at a frame rate, advanced by a
// juggler while it is registered there. Each time the time passes the end of
// the last frame it sends "complete": a looping clip then starts again, one
// that does not loop stays on its last frame.
class MovieClip : public Image, public Animatable {
public:
    static constexpr const char* COMPLETE = "complete";

    // At least one texture; fps above 0 (other rates are taken as 12).
    MovieClip(std::vector<std::shared_ptr<Texture>> textures, double fps = 12);
    std::string className() const override { return "MovieClip"; }

    void advanceTime(double seconds) override;

    int numFrames() const { return static_cast<int>(_textures.size()); }
    // From 0.
    int currentFrame() const { return _currentFrame; }
    void setCurrentFrame(int frame);
    double fps() const { return _fps; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    bool isPlaying() const { return _playing; }
    void play() { _playing = true; }
    void pause() { _playing = false; }
    // Pauses and goes back to the first frame.
    void stop();
    double totalTime() const { return numFrames() / _fps; }
    const std::vector<std::shared_ptr<Texture>>& textures() const { return _textures; }

private:
    void show(int frame);

    std::vector<std::shared_ptr<Texture>> _textures;
    double _fps;
    double _currentTime = 0;
    int _currentFrame = 0;
    bool _loop = true;
    bool _playing = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace zentrove::platform::gpu
