#pragma once
#include <string>

namespace zentrove::platform::display {

// What frame watchers and views need of a timeline clip, on either display
// tree (classic clips of art bundles, clips of GPU bundles). Frames count
// from 1; a label names a frame of the clip.
class TimelineClip {
public:
    virtual ~TimelineClip() = default;

    virtual int currentFrame() const = 0;
    virtual int totalFrames() const = 0;
    // The label of the current frame, or "" when it has none.
    virtual std::string currentLabel() const = 0;
    virtual bool isPlaying() const = 0;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void gotoAndStop(int frame) = 0;
    virtual void gotoAndPlay(int frame) = 0;
    // An unknown label leaves the clip as it is (logged by the clip).
    virtual void gotoAndStop(const std::string& label) = 0;
    virtual void gotoAndPlay(const std::string& label) = 0;
    virtual void nextFrame() = 0;
    virtual void prevFrame() = 0;
};

}  // namespace zentrove::platform::display
