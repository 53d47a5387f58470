#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

// One cached clip of the guide bundle, shown a frame at a time: a pointer on a screen (taps pass through) or a
// tap card on the popup layer (QCpuRootNode aboveLayer) that waits for one tap. A pending tap card's
// continuation belongs to this object: hide() of another frame keeps it (the clip keeps its one-time listener
// until the first tap), cancel() and the destructor drop it, so no continuation reaches a disposed screen.
class GuideClipFrames {
public:
    explicit GuideClipFrames(std::string clipName);  // "battleGuideNew", "battleGuide1", ...
    ~GuideClipFrames();                              // cancel()
    GuideClipFrames(const GuideClipFrames&) = delete;
    GuideClipFrames& operator=(const GuideClipFrames&) = delete;

    platform::display::DisplayObjectPtr showPointer(int frame, platform::display::DisplayObjectContainer& on);
    void showTapCard(int frame, std::function<void()> onTap);
    void hide();                                       // takes the clip off whatever holds it
    void cancel();                                     // drops a pending tap continuation
    platform::display::DisplayObjectPtr clip() const;  // null when the bundle has no such class (logged)
    int currentFrame() const;
    // Whether a tap card waits for its tap.
    bool tapPending() const { return static_cast<bool>(_onTap); }
    const std::string& clipName() const { return _clipName; }

private:
    void showFrame(int frame) const;
    void onClipTap();

    std::string _clipName;
    std::function<void()> _onTap;
    platform::Listener _tapListener;
    std::weak_ptr<platform::display::DisplayObject> _listenedClip;
};

}  // namespace zentrove
