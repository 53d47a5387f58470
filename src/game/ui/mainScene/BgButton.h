#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Rectangle.h"
#include "platform/ui/Button.h"

namespace zentrove {

// The hub's tappable art (buildings, top-row and menu buttons). The touch
// area comes from a table by the skin's name when the skin carries a
// "touchmc" part; the art is scaled while the button is held, the button
// itself keeps its size.
class BgButton : public platform::ui::Button {
public:
    using TapFn = std::function<void()>;
    static constexpr double DEFAULT_PRESS_SCALE = 1.1;
    static constexpr const char* TOUCH_PART = "touchmc";
    static constexpr const char* LABEL_PART = "labelmc";

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Makes the button. A skin that already has a parent stays where it is in
    // the art and the button joins that parent (on top); a skin without one
    // is held by the button, which the caller then places.
    static std::shared_ptr<BgButton> create(platform::display::DisplayObjectPtr skin, TapFn tapFn = nullptr,
                                            double pressScale = DEFAULT_PRESS_SCALE);
    BgButton(Key, platform::display::DisplayObjectPtr skin, TapFn tapFn, double pressScale);
    std::string className() const override { return "BgButton"; }

    // The named part of hub art, or null; asked quietly (a bundle sprite would log every part it lacks).
    static platform::display::DisplayObjectPtr partOf(const platform::display::DisplayObjectPtr& obj,
                                                      const std::string& name);

    // The touch area of a skin name (width x height); 78 x 83 for any name not in the table.
    static platform::display::Rectangle touchAreaOf(const std::string& skinName);

    void showLabelMc();
    void hideLabelMc();
    // The skin's part bearing the skin's own name, else the skin.
    platform::display::DisplayObjectPtr getUI() const;
    const platform::display::DisplayObjectPtr& getSkin() const { return _skin; }
    // The new-feature label, none when the skin has none.
    const platform::display::DisplayObjectPtr& labelMc() const { return _labelMc; }
    bool hasTouchMc() const { return _hasTouchMc; }
    double pressScale() const { return _pressScale; }

    // Shows or hides the button and its skin together (the skin may live
    // outside the button, in the art).
    void setVisible(bool v);

protected:
    void draw() override;
    platform::display::Rectangle measuredBounds() const override;

private:
    void onTriggered();

    platform::display::DisplayObjectPtr _skin;
    platform::display::DisplayObjectPtr _face;
    platform::display::DisplayObjectPtr _labelMc;
    TapFn _tapFn;
    double _pressScale;
    bool _hasTouchMc = false;
    platform::Listener _triggered;
};

using BgButtonPtr = std::shared_ptr<BgButton>;

}  // namespace zentrove
