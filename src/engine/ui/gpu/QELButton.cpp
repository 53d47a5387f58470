/*
 * Supplies the icon for each button state through a chooser installed in the constructor. The
 * default icon is reused where a state has none of its own, so its scale is shared between states
 * and each branch that returns it sets the scale first.
 */
#include "engine/ui/gpu/QELButton.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;

QELButton::QELButton() {
    setIconChooser([this](const std::string& state) { return chooseIcon(state); });
}

const platform::PropertyTable& QELButton::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&Button::classProperties());
        t.number<QELButton>("scaleWhenDown", &QELButton::scaleWhenDown, &QELButton::setScaleWhenDown);
        return t;
    }();
    return table;
}

void QELButton::initialize() {
    Button::initialize();
    setMinTouchWidth(90);
    setMinTouchHeight(90);
}

DisplayObjectPtr QELButton::chooseIcon(const std::string& state) {
    const DisplayObjectPtr& def = defaultIcon();
    if (state == STATE_DOWN) {
        if (downIcon()) return downIcon();
        if (def) {
            // The button's own size, before its scale: what setWidth and setHeight take.
            const platform::display::Rectangle size = localBounds();
            // Scaling comes after the bounds are read. Fixing the size keeps the button from
            // shrinking with its icon: at 0.9 a 100-wide icon draws 90 wide while a 120-wide
            // button stays 120.
            def->setScaleX(_scaleWhenDown);
            def->setScaleY(_scaleWhenDown);
            setWidth(size.width);
            setHeight(size.height);
        }
        return def;
    }
    if (state == STATE_UP) {
        if (def) {
            def->setScaleX(1);
            def->setScaleY(1);
        }
        return def;
    }
    DisplayObjectPtr icon = state == STATE_DISABLED ? disabledIcon() : state == STATE_HOVER ? hoverIcon() : nullptr;
    if (icon) return icon;
    // Undoes the scale that the down state may have left on the default icon.
    if (def) {
        def->setScaleX(1);
        def->setScaleY(1);
        def->setPivotX(0);
        def->setPivotY(0);
    }
    return def;
}

}  // namespace zentrove
