#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/ui/Control.h"

namespace zentrove {

// A turning layer of the hub's background: a sprite of the current day/night
// bundle whose part "ui" turns about (744, 862) as the hub is scrolled.
class BgItem : public platform::ui::Control {
public:
    // Radians of turn per scroll pixel at speed 1: a tenth of a degree.
    static constexpr double rSpeed = 0.0017453292519943296;
    static constexpr double PIVOT_X = 744;
    static constexpr double PIVOT_Y = 862;

    // Limits in degrees, kept in radians.
    BgItem(std::string artName, double upperDegrees, double lowerDegrees, double speed);
    std::string className() const override { return "BgItem"; }

    // The GPU bundle of the hub's current time of day; before the hub module
    // has chosen one, the bundle of the local hour.
    static std::string dayNightAsset();

    // Turns the art to the scroll position x; gives the new rotation in radians.
    double turnTo(double x);
    // The scroll distance that turns this layer by dr radians.
    double getDx(double dr) const;

    const std::string& artName() const { return _artName; }
    double upperLimit() const { return _upperLimit; }
    double lowerLimit() const { return _lowerLimit; }
    double speed() const { return _speed; }
    // The layer's sprite and its turning part; none before the layer is built
    // (or when the bundle lacks the art).
    const platform::display::DisplayObjectPtr& art() const { return _art; }
    const platform::display::DisplayObjectPtr& ui() const { return _ui; }
    // The rotation of "ui" in radians.
    double rotationRadians() const;
    void setRotationRadians(double r);

protected:
    void initialize() override;
    // Runs once the turning art is built.
    virtual void onBuilt() {}

private:
    std::string _artName;
    double _upperLimit;
    double _lowerLimit;
    double _speed;
    platform::display::DisplayObjectPtr _art;
    platform::display::DisplayObjectPtr _ui;
};

}  // namespace zentrove
