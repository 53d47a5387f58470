#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// The pointing hand of the guides, with an optional highlight ring around what
// it points at. It never takes input: taps go through to the control under it.
class GestureView : public QCpuNode {
public:
    // Pointer types: the frame of the hand clip and where the hand sits.
    static constexpr int GESTURE_RIGHT = 1;
    static constexpr int GESTURE_LEFT = 2;
    static constexpr int GESTURE_UP = 3;

    static constexpr const char* BUNDLE = "guide.bundle";
    static constexpr const char* HAND_CLASS = "qel.game.view.guide.gesture";
    static constexpr double CIRCLE_LINE = 5;
    static constexpr uint32_t CIRCLE_COLOR = 0xFFFF00;

    GestureView();
    std::string className() const override { return "GestureView"; }

    // Shows the hand's frame for the type beside the rectangle: type 1 at its
    // left edge half way down, 2 and 4 at its right edge, 3 below its middle;
    // another type leaves the hand where it was. The ring is drawn inside the
    // rectangle when asked.
    void place(double x, double y, double width, double height, int type, bool hasCircle);
    // Hides the pointer and clears the ring.
    void hide();

    // The hand clip ("hand"); null when the art lacks it.
    const platform::display::DisplayObjectPtr& hand() const { return _hand; }
    platform::display::Sprite& highlight() const { return *_highlight; }

private:
    std::shared_ptr<platform::display::Sprite> _highlight;
    platform::display::DisplayObjectPtr _hand;
};

}  // namespace zentrove
