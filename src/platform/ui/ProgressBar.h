#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Control.h"

namespace zentrove::platform::ui {

// The kit's progress bar: a background and a fill from the left, as wide as
// (value - minimum) / (maximum - minimum) of the bar. Without skins of its
// own it draws two plain rectangles.
class ProgressBar : public Control {
public:
    ProgressBar();
    std::string className() const override { return "ProgressBar"; }

    double minimum() const { return _min; }
    void setMinimum(double v);
    double maximum() const { return _max; }
    void setMaximum(double v);
    // Kept within minimum .. maximum.
    double value() const { return _value; }
    void setValue(double v);
    // The share of the bar filled, 0 .. 1.
    double ratio() const;

    void setBackgroundSkin(display::DisplayObjectPtr skin);
    void setFillSkin(display::DisplayObjectPtr skin);
    const display::DisplayObjectPtr& fillSkin() const { return _fill; }

protected:
    void draw() override;
    display::Rectangle measuredBounds() const override;

private:
    double _min = 0, _max = 1, _value = 0;
    display::DisplayObjectPtr _background, _fill;
};

}  // namespace zentrove::platform::ui
