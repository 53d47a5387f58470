#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace zentrove::platform::display {

// The top of the classic tree, in screen pixels. It turns presses into
// mouse-down, mouse-up, click and mouse-move events on the object under the
// pointer (capture, target, bubble); a click goes to the object that took
// both the press and the release.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height) : _width(width), _height(height) { setName("stage"); }
    bool isStage() const override { return true; }
    std::string className() const override { return "Stage"; }

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    // The full screen size; "resize" is dispatched on the stage.
    void setSize(int width, int height);
    Rectangle localBounds() const override { return {0, 0, static_cast<double>(_width), static_cast<double>(_height)}; }

    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void mouseMove(double x, double y);
    bool buttonDown() const { return _down; }
    // Where the pointer was last pressed, released or moved; set before the event goes out.
    double mouseX() const { return _mouseX; }
    double mouseY() const { return _mouseY; }

    // The object a press at the stage point would reach (the stage itself when nothing else).
    DisplayObject* targetAt(double x, double y);

private:
    void send(DisplayObject* target, const char* type, double x, double y);

    int _width;
    int _height;
    bool _down = false;
    double _mouseX = 0;
    double _mouseY = 0;
    std::weak_ptr<DisplayObject> _pressed;
};

}  // namespace zentrove::platform::display
