/*
 * Turns touches and enabled changes into a state string, and that state into a single icon child.
 * The icon setters only store and invalidate, while setCurrentState and setIsEnabled also validate
 * at once on an initialised control. That runs draw, which asks chooseIcon for the icon and
 * centres it. onTouch drives the state and announces a tap last, when the button is already back
 * up.
 */
#include "platform/ui/Button.h"

#include "platform/display/gpu/TouchEvent.h"

namespace zentrove::platform::ui {

Button::Button() {
    // The button is the target of every touch on it, its icons never.
    setIsQuickHitAreaEnabled(true);
    _touch = listener([this](Event& e) { onTouch(e); });
    addEventListener(gpu::TouchEvent::TOUCH, _touch);
}

void Button::setDefaultIcon(display::DisplayObjectPtr icon) {
    _defaultIcon = std::move(icon);
    invalidate(INVALIDATION_FLAG_SKIN);
}
void Button::setDownIcon(display::DisplayObjectPtr icon) {
    _downIcon = std::move(icon);
    invalidate(INVALIDATION_FLAG_SKIN);
}
void Button::setHoverIcon(display::DisplayObjectPtr icon) {
    _hoverIcon = std::move(icon);
    invalidate(INVALIDATION_FLAG_SKIN);
}
void Button::setDisabledIcon(display::DisplayObjectPtr icon) {
    _disabledIcon = std::move(icon);
    invalidate(INVALIDATION_FLAG_SKIN);
}
void Button::setIconChooser(IconChooser chooser) {
    _chooser = std::move(chooser);
    invalidate(INVALIDATION_FLAG_SKIN);
}

// While disabled, only the disabled state gets through, so a late touch can't make the button look
// up or down.
void Button::setCurrentState(const std::string& state) {
    if (!_enabled && state != STATE_DISABLED) return;
    if (_state == state) return;
    _state = state;
    invalidate(INVALIDATION_FLAG_STATE);
    if (isInitialized()) validate();
}

// The base call comes first because it changes _enabled. Dropping _pressed keeps a touch begun
// earlier from ending as a tap once the button is enabled again.
void Button::setIsEnabled(bool v) {
    if (_enabled == v) return;
    Control::setIsEnabled(v);
    _pressed = false;
    _state = v ? STATE_UP : STATE_DISABLED;
    setTouchable(v);
    if (isInitialized()) validate();
}

void Button::initialize() {
    if (!_enabled) _state = STATE_DISABLED;
}

display::DisplayObjectPtr Button::chooseIcon() const {
    // A chooser decides alone: when it returns none, no icon is shown and the default isn't tried.
    if (_chooser) return _chooser(_state);
    display::DisplayObjectPtr icon;
    if (_state == STATE_DOWN) icon = _downIcon;
    else if (_state == STATE_HOVER) icon = _hoverIcon;
    else if (_state == STATE_DISABLED) icon = _disabledIcon;
    return icon ? icon : _defaultIcon;
}

void Button::draw() {
    if (isInvalid(INVALIDATION_FLAG_STATE) || isInvalid(INVALIDATION_FLAG_SKIN)) {
        display::DisplayObjectPtr icon = chooseIcon();
        if (icon != _currentIcon) {
            // The old icon may have moved to another parent since, and then it stays there.
            if (_currentIcon && _currentIcon->parent() == this) removeChild(_currentIcon);
            _currentIcon = icon;
            if (_currentIcon) addChild(_currentIcon);
        }
    }
    // The icon is centred in the button's size (its own size when none was set).
    if (_currentIcon) {
        display::Rectangle b = localBounds();
        display::Rectangle ib = _currentIcon->localBounds();
        double iw = ib.width * _currentIcon->scaleX(), ih = ib.height * _currentIcon->scaleY();
        // The icon's own origin and pivot are cancelled out, both scaled. In a button 100 wide, an
        // icon 40 wide at scale 0.5 with pivot 10 has iw 20, so x is 40 + 5 = 45.
        _currentIcon->setX(b.x + (b.width - iw) / 2 - ib.x * _currentIcon->scaleX() +
                           _currentIcon->pivotX() * _currentIcon->scaleX());
        _currentIcon->setY(b.y + (b.height - ih) / 2 - ib.y * _currentIcon->scaleY() +
                           _currentIcon->pivotY() * _currentIcon->scaleY());
    }
}

display::Rectangle Button::measuredBounds() const {
    if (!_currentIcon) {
        // Before the first draw has picked an icon, the default one gives the size.
        if (!_defaultIcon) return {};
        display::Rectangle ib = _defaultIcon->localBounds();
        return {0, 0, ib.width * _defaultIcon->scaleX(), ib.height * _defaultIcon->scaleY()};
    }
    display::Rectangle ib = _currentIcon->localBounds();
    return {0, 0, ib.width * _currentIcon->scaleX(), ib.height * _currentIcon->scaleY()};
}

void Button::onTouch(Event& e) {
    auto* te = dynamic_cast<gpu::TouchEvent*>(&e);
    if (!te || !_enabled) return;
    const gpu::Touch& t = te->touch();
    if (t.target != this) return;
    display::Point p = t.getLocation(*this);
    bool inside = touchArea().contains(p);
    if (t.phase == gpu::TouchPhase::BEGAN) {
        _pressed = true;
        setCurrentState(STATE_DOWN);
    } else if (t.phase == gpu::TouchPhase::MOVED) {
        // Sliding off shows up and sliding back shows down; the press itself lasts until the touch
        // ends.
        if (_pressed) setCurrentState(inside ? STATE_DOWN : STATE_UP);
    } else if (t.phase == gpu::TouchPhase::ENDED) {
        bool tap = _pressed && inside;
        _pressed = false;
        setCurrentState(STATE_UP);
        if (tap) dispatchEventWith(TRIGGERED);
    }
}

}  // namespace zentrove::platform::ui
