/*
 * Flips a flag on each tap by listening to the button's own triggered event, and picks the icon
 * through a chooser that ranks disabled, selected, down, then default.
 */
#include "platform/ui/Check.h"

namespace zentrove::platform::ui {

Check::Check() {
    _triggered = listener([this] { setIsSelected(!_selected); });
    addEventListener(TRIGGERED, _triggered);
    setIconChooser([this](const std::string& state) -> display::DisplayObjectPtr {
        if (state == STATE_DISABLED && disabledIcon()) return disabledIcon();
        if (_selected && _selectedIcon) return _selectedIcon;
        if (state == STATE_DOWN && downIcon()) return downIcon();
        return defaultIcon();
    });
}

// Setting the same value announces nothing. Validation runs before the event, so on an initialised
// check box listeners already find the new icon in place.
void Check::setIsSelected(bool v) {
    if (_selected == v) return;
    _selected = v;
    invalidate(INVALIDATION_FLAG_SKIN);
    if (isInitialized()) validate();
    dispatchEventWith(CHANGE);
}

void Check::setDefaultSelectedIcon(display::DisplayObjectPtr icon) {
    _selectedIcon = std::move(icon);
    invalidate(INVALIDATION_FLAG_SKIN);
}

}  // namespace zentrove::platform::ui
