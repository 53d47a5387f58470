#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// The toolkit the tutorial hints are drawn with. For now: the guide clips of
// "guidepig.bundle", built once per clip name and kept, and the main pointing
// hand (without its highlight ring).
class GuideManager {
public:
    static constexpr const char* BUNDLE = "guidepig.bundle";
    static constexpr const char* GESTURE_BUNDLE = "guide.bundle";
    static constexpr const char* GESTURE_CLASS = "qel.game.view.guide.gesture";
    static constexpr const char* POINTER_NAME = "GestureView";
    // Pointer types: the frame of the hand clip and where the hand sits.
    static constexpr int GESTURE_RIGHT = 1;
    static constexpr int GESTURE_LEFT = 2;
    static constexpr int GESTURE_UP = 3;

    static GuideManager& inst();
    // Drops the instance and its clips (tests).
    static void reset();

    // The cached clip of that clip name; null for an unknown name or missing art.
    platform::display::DisplayObjectPtr getGuideAsset(const std::string& guideName);

    // Shows the main pointer over the target: moved into parent when given,
    // else into the above layer of the classic scene holding the target. The
    // play flag has no effect; the highlight ring is not drawn yet.
    void autoPoint(platform::display::DisplayObject& target, int type, bool isPlay = false, bool hasCircle = true,
                   platform::display::DisplayObjectContainer* parent = nullptr);
    void hideAutoPoint();
    // The main pointer; none before the first autoPoint.
    const std::shared_ptr<platform::display::Sprite>& pointer() const { return _pointer; }

    // The sum of the positions of the object and its ancestors below the classic root (no scaling).
    static platform::display::Point getStagePos(const platform::display::DisplayObject& object);

private:
    GuideManager() = default;
    void placePointer(double x, double y, double width, double height, int type);

    std::shared_ptr<platform::display::Sprite> _pointer;
    platform::display::DisplayObjectPtr _hand;
    std::map<std::string, platform::display::DisplayObjectPtr> _assets;
    platform::Listener _click;
};

}  // namespace zentrove
