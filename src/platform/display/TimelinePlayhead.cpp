/*
 * Turns each navigation request into a numbered go-to: labels are looked up, steps are counted
 * from the current frame, and the result passes through the overloads that set _playing and call
 * enterFrame. The clip supplies frame count, labels and current frame, so the only state held here
 * is _playing.
 */
#include "platform/display/TimelinePlayhead.h"

#include <algorithm>

#include "platform/Diagnostics.h"

namespace zentrove::platform::display {

void TimelinePlayhead::gotoAndStop(int frame) {
    _playing = false;
    // The inner max keeps the bounds valid for a clip without frames; with 10 frames, 0 becomes 1
    // and 15 becomes 10.
    enterFrame(std::clamp(frame, 1, std::max(totalFrames(), 1)));
}

void TimelinePlayhead::gotoAndPlay(int frame) {
    _playing = true;
    enterFrame(std::clamp(frame, 1, std::max(totalFrames(), 1)));
}

int TimelinePlayhead::frameOfLabel(const std::string& label) const {
    if (label.empty()) return 0;
    for (int frame = 1; frame <= totalFrames(); ++frame)
        if (labelOf(frame) == label) return frame;
    return 0;
}

void TimelinePlayhead::gotoLabel(const std::string& label, bool andPlay) {
    const int frame = frameOfLabel(label);
    if (frame == 0) {
        notice("clip \"" + clipName() + "\" has no frame \"" + label + "\"");
        return;
    }
    andPlay ? gotoAndPlay(frame) : gotoAndStop(frame);
}

void TimelinePlayhead::gotoAndStop(const std::string& label) { gotoLabel(label, false); }
void TimelinePlayhead::gotoAndPlay(const std::string& label) { gotoLabel(label, true); }

void TimelinePlayhead::nextFrame() {
    if (currentFrame() < totalFrames()) {
        gotoAndStop(currentFrame() + 1);
    } else {
        _playing = false;
    }
}

void TimelinePlayhead::prevFrame() {
    if (currentFrame() > 1) {
        gotoAndStop(currentFrame() - 1);
    } else {
        _playing = false;
    }
}

}  // namespace zentrove::platform::display
