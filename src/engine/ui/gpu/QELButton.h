#pragma once
#include "platform/ui/Button.h"

namespace zentrove {

// The program's GPU button: pressed, its default picture shows slightly
// smaller inside an unchanged frame; it takes touches over at least 90 x 90.
class QELButton : public platform::ui::Button {
public:
    QELButton();
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "QELButton"; }

    double scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(double v) { _scaleWhenDown = v; }

protected:
    void initialize() override;

private:
    platform::display::DisplayObjectPtr chooseIcon(const std::string& state);
    double _scaleWhenDown = 0.9;
};

}  // namespace zentrove
