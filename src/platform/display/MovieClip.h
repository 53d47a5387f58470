#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TimelinePlayhead.h"

namespace zentrove::platform::display {

// The classic timeline clip: a sprite with frames (from 1), frame labels and
// frame scripts. While it plays it moves on one frame per enter-frame of the
// classic tree (the stage's frame rate), looping from its last frame to the
// first; it advances before any other enter-frame listener of the clip hears
// the event, so watchers see the frame it now shows. Entering a frame first
// lets the frame builder lay out the frame's children, then runs the frame's
// scripts; a go-to runs them at once. A go-to the frame on show only sets
// whether the clip plays: the frame is not entered again.
class MovieClip : public Sprite, public TimelinePlayhead {
public:
    using FrameScript = std::function<void()>;
    // Lays out the children of a frame; `previous` is the frame shown before (0: none).
    using FrameBuilder = std::function<void(MovieClip& clip, int frame, int previous)>;

    explicit MovieClip(int totalFrames = 1);
    std::string className() const override { return "MovieClip"; }

    int currentFrame() const override { return _current; }
    int totalFrames() const override { return _total; }

    void addFrameLabel(int frame, const std::string& label);
    const std::map<int, std::string>& frameLabels() const { return _labels; }

    // One script per frame, as the classic runtime keeps it: a new one replaces
    // the old, none removes it. Frames outside the clip are ignored.
    void addFrameScript(int frame, FrameScript script);
    // Extra scripts that come with the clip's class (its frame actions); they run after the frame's own script.
    void addFrameAction(int frame, FrameScript action);

    void setFrameBuilder(FrameBuilder builder) { _builder = std::move(builder); }
    // Shows the first frame (its children and scripts); the class's factory calls it once.
    void start();

    // Children that depend on the frame handle this when the clip is disposed.
    void dispose() override;

protected:
    void enterFrame(int frame) override;
    std::string labelOf(int frame) const override;
    std::string clipName() const override { return name().empty() ? className() : name(); }

private:
    void onEnterFrame();

    int _total;
    int _current = 1;
    bool _started = false;
    int _depth = 0;
    std::map<int, std::string> _labels;
    std::map<int, FrameScript> _scripts;
    std::map<int, std::vector<FrameScript>> _actions;
    FrameBuilder _builder;
    Listener _frameListener;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace zentrove::platform::display
