#pragma once
#include "engine/ui/gpu/QELLayer.h"

namespace zentrove {

// A GPU layer that catches every touch over the stage's area: touches that miss
// its children end on the layer itself.
class QELModalLayer : public QELLayer {
public:
    explicit QELModalLayer(const std::string& name = "", Params params = nullptr) : QELLayer(name, std::move(params)) {}
    std::string className() const override { return "QELModalLayer"; }

    platform::display::DisplayObject* hitTest(platform::display::Point localPoint, bool forTouch = false) override;
    platform::display::Rectangle localBounds() const override;

protected:
    void initialize() override;

private:
    double _w = 0, _h = 0;
};

}  // namespace zentrove
