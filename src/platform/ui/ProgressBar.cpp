/*
 * Shows a value between two bounds as a fill over a background. The setters keep the value inside
 * the bounds and invalidate, and draw stretches both skins to the control, the fill by ratio().
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/display/gpu/Quad.h"

namespace zentrove::platform::ui {

ProgressBar::ProgressBar() {
    setBackgroundSkin(std::make_shared<gpu::Quad>(100, 10, 0x333333));
    setFillSkin(std::make_shared<gpu::Quad>(100, 10, 0x33CC33));
}

void ProgressBar::setMinimum(double v) {
    if (std::isnan(v)) return;
    _min = v;
    // The value is clamped to the new bound. The invalidation below is still needed when it stays
    // the same: 0.5 of 0 .. 1 fills half, of 0 .. 2 a quarter.
    setValue(_value);
    invalidate(INVALIDATION_FLAG_STATE);
}

void ProgressBar::setMaximum(double v) {
    if (std::isnan(v)) return;
    _max = v;
    setValue(_value);
    invalidate(INVALIDATION_FLAG_STATE);
}

void ProgressBar::setValue(double v) {
    if (std::isnan(v)) return;
    // std::clamp needs its low bound first, and setting the bounds one by one can leave the
    // minimum above the maximum for a while.
    double c = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (c == _value) return;
    _value = c;
    invalidate(INVALIDATION_FLAG_STATE);
}

double ProgressBar::ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

void ProgressBar::setBackgroundSkin(display::DisplayObjectPtr skin) {
    // A skin that has since moved to another parent is left there.
    if (_background && _background->parent() == this) removeChild(_background);
    _background = std::move(skin);
    if (_background) addChildAt(_background, 0);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void ProgressBar::setFillSkin(display::DisplayObjectPtr skin) {
    if (_fill && _fill->parent() == this) removeChild(_fill);
    _fill = std::move(skin);
    if (_fill) addChild(_fill);
    invalidate(INVALIDATION_FLAG_SKIN);
}

display::Rectangle ProgressBar::measuredBounds() const {
    if (!_background) return {0, 0, 0, 0};
    return {0, 0, _background->width(), _background->height()};
}

void ProgressBar::draw() {
    display::Rectangle b = localBounds();
    if (_background) {
        _background->setWidth(b.width);
        _background->setHeight(b.height);
    }
    if (_fill) {
        double w = b.width * ratio();
        // An empty bar hides its fill instead of giving it a width of 0.
        _fill->setVisible(w > 0);
        if (w > 0) _fill->setWidth(w);
        _fill->setHeight(b.height);
    }
}

}  // namespace zentrove::platform::ui
