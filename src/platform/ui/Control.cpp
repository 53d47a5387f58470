/*
 * Collects invalidation flags in one string and has validate work them off through initialize and
 * draw. The string starts as "all", so the first validation lays out everything. Reaching the
 * stage or being drawn while invalid both lead to validate.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"

namespace zentrove::platform::ui {

Control::Control() : _invalid(INVALIDATION_FLAG_ALL) {
    _onStage = listener([this] { validate(); });
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onStage);
}

// Flags are joined by commas, such as ",state,skin", and found by substring, so no flag name may
// contain another.
void Control::invalidate(const std::string& flag) {
    if (_invalid.find(flag) == std::string::npos) _invalid += "," + flag;
}

void Control::hashContent(display::ContentHash& h) const {
    GpuSprite::hashContent(h);
    static uint64_t pending = 0;
    // The counter is shared and grows at each call, so a pending control adds a new number every
    // time.
    if (isInvalid()) h.add(++pending);
}

bool Control::isInvalid(const std::string& flag) const {
    if (flag.empty()) return !_invalid.empty();
    return _invalid.find(flag) != std::string::npos || _invalid.find(INVALIDATION_FLAG_ALL) != std::string::npos;
}

void Control::validate() {
    // A setter called from initialize or draw may validate again; this stops the recursion.
    if (_validating) return;
    _validating = true;
    if (!_initialized) {
        _initialized = true;
        initialize();
    }
    if (!_invalid.empty()) {
        draw();
        // Flags raised during draw are cleared too, so draw must finish its own layout.
        _invalid.clear();
    }
    _validating = false;
}

void Control::setIsEnabled(bool v) {
    if (_enabled == v) return;
    _enabled = v;
    invalidate(INVALIDATION_FLAG_STATE);
}

void Control::setWidth(double w) {
    _explicitWidth = w;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setHeight(double h) {
    _explicitHeight = h;
    invalidate(INVALIDATION_FLAG_SIZE);
}

// A negative explicit size means unset, and that axis keeps its measured value.
display::Rectangle Control::localBounds() const {
    display::Rectangle m = measuredBounds();
    if (_explicitWidth >= 0) {
        m.x = 0;
        m.width = _explicitWidth;
    }
    if (_explicitHeight >= 0) {
        m.y = 0;
        m.height = _explicitHeight;
    }
    return m;
}

display::Rectangle Control::touchArea() const {
    display::Rectangle b = localBounds();
    // With a width of 20 and a minimum of 44, x moves left by 12 and the area is 44 wide.
    if (b.width < _minTouchWidth) {
        b.x -= (_minTouchWidth - b.width) / 2;
        b.width = _minTouchWidth;
    }
    if (b.height < _minTouchHeight) {
        b.y -= (_minTouchHeight - b.height) / 2;
        b.height = _minTouchHeight;
    }
    return b;
}

display::DisplayObject* Control::hitTest(display::Point local, bool forTouch) {
    if (!forTouch || !_quickHitArea) return GpuSprite::hitTest(local, forTouch);
    if (!visible() || !touchable()) return nullptr;
    return touchArea().contains(local) ? this : nullptr;
}

void Control::drawContent(display::RenderContext&, const display::Matrix&, double) {
    // Laid out before its children are drawn.
    if (isInvalid()) validate();
}

}  // namespace zentrove::platform::ui
