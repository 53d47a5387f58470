#pragma once
#include <string>

#include "platform/ui/Button.h"

namespace zentrove::platform::ui {

// The kit's check box: a button whose tap turns its selected flag over
// ("change"); while selected it shows its selected icon when it has one.
class Check : public Button {
public:
    static constexpr const char* CHANGE = "change";

    Check();
    std::string className() const override { return "Check"; }

    bool isSelected() const { return _selected; }
    void setIsSelected(bool v);
    const display::DisplayObjectPtr& defaultSelectedIcon() const { return _selectedIcon; }
    void setDefaultSelectedIcon(display::DisplayObjectPtr icon);

private:
    bool _selected = false;
    display::DisplayObjectPtr _selectedIcon;
    Listener _triggered;
};

}  // namespace zentrove::platform::ui
