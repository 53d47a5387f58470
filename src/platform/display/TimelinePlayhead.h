#pragma once
#include <string>

#include "platform/display/TimelineClip.h"

namespace zentrove::platform::display {

// The frame navigation that the timeline clips of both trees share. A go-to first sets whether
// the clip plays and then enters the frame, so a stop made while the frame is entered (by a
// frame script, or by a listener of a child being added) has the last word. Frames outside the
// clip are taken to its first or last; an unknown label leaves the clip as it is, with a notice.
class TimelinePlayhead : public TimelineClip {
public:
    std::string currentLabel() const override { return labelOf(currentFrame()); }
    bool isPlaying() const override { return _playing; }

    void play() override { _playing = true; }
    void stop() override { _playing = false; }
    void gotoAndStop(int frame) override;
    void gotoAndPlay(int frame) override;
    void gotoAndStop(const std::string& label) override;
    void gotoAndPlay(const std::string& label) override;
    // One frame on (or back) and stopped; on the last (or first) frame it only stops.
    void nextFrame() override;
    void prevFrame() override;

    // The first frame that has the label, or 0 (also for the empty label, which names no frame).
    int frameOfLabel(const std::string& label) const;

protected:
    // Shows the frame, 1 .. totalFrames(); the clip decides what entering the frame on show does.
    virtual void enterFrame(int frame) = 0;
    // The label of a frame of the clip, or "".
    virtual std::string labelOf(int frame) const = 0;
    // How notices name the clip.
    virtual std::string clipName() const = 0;

    bool _playing = true;

private:
    void gotoLabel(const std::string& label, bool andPlay);
};

}  // namespace zentrove::platform::display
