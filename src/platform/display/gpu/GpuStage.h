#pragma once
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::platform::gpu {

// The top of the GPU tree, in design units (its size is the stage size, not the viewport).
class GpuStage : public display::DisplayObjectContainer {
public:
    GpuStage(double width, double height) : _w(width), _h(height) { setName("stage"); }
    bool isStage() const override { return true; }
    std::string className() const override { return "Stage"; }
    double stageWidth() const { return _w; }
    double stageHeight() const { return _h; }
    void setStageSize(double w, double h) {
        _w = w;
        _h = h;
    }
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb; }
    // Touches on empty space end on the stage.
    display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override {
        if (auto* h = DisplayObjectContainer::hitTest(local, forTouch)) return h;
        return display::Rectangle{0, 0, _w, _h}.contains(local) ? this : nullptr;
    }

private:
    double _w, _h;
    uint32_t _color = 0;
};

}  // namespace zentrove::platform::gpu
