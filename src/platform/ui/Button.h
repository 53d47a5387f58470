#pragma once
#include <functional>
#include <string>

#include "platform/ui/Control.h"

namespace zentrove::platform::ui {

// The UI kit's button: one icon per state (default, down, hover, disabled),
// shown centred in the button; a chooser function picks the icon when the
// state changes. A touch that begins on the button and ends within its touch
// area is a tap: "triggered".
class Button : public Control {
public:
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* STATE_UP = "up";
    static constexpr const char* STATE_DOWN = "down";
    static constexpr const char* STATE_HOVER = "hover";
    static constexpr const char* STATE_DISABLED = "disabled";
    using IconChooser = std::function<display::DisplayObjectPtr(const std::string& state)>;

    Button();
    std::string className() const override { return "Button"; }

    const display::DisplayObjectPtr& defaultIcon() const { return _defaultIcon; }
    void setDefaultIcon(display::DisplayObjectPtr icon);
    const display::DisplayObjectPtr& downIcon() const { return _downIcon; }
    void setDownIcon(display::DisplayObjectPtr icon);
    const display::DisplayObjectPtr& hoverIcon() const { return _hoverIcon; }
    void setHoverIcon(display::DisplayObjectPtr icon);
    const display::DisplayObjectPtr& disabledIcon() const { return _disabledIcon; }
    void setDisabledIcon(display::DisplayObjectPtr icon);
    // None: the icon of the state, else the default icon.
    void setIconChooser(IconChooser chooser);

    const std::string& currentState() const { return _state; }
    void setCurrentState(const std::string& state);
    // The icon shown now (none before the first layout).
    const display::DisplayObjectPtr& currentIcon() const { return _currentIcon; }
    void setIsEnabled(bool v) override;

protected:
    void initialize() override;
    void draw() override;
    display::Rectangle measuredBounds() const override;

private:
    void onTouch(Event& e);
    display::DisplayObjectPtr chooseIcon() const;

    display::DisplayObjectPtr _defaultIcon, _downIcon, _hoverIcon, _disabledIcon, _currentIcon;
    IconChooser _chooser;
    std::string _state = STATE_UP;
    bool _pressed = false;
    Listener _touch;
};

}  // namespace zentrove::platform::ui
