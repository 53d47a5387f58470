#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

class BgButton;

// One item of the fly-out menu: a hub button (pressed at 0.9) on a sprite of
// the common hub bundle. The item is what moves: it rests at its home
// position (hidden) and flies out from there.
// The sprite's parts: "main" (the picture, optionally with "sizemc" inside as
// its size marker), "light", "newflag", "reddot".
class BtnItem : public platform::gpu::GpuSprite {
public:
    static constexpr double PRESS_SCALE = 0.9;
    static constexpr double FLY_SECONDS = 0.5;

    BtnItem(platform::display::DisplayObjectPtr skin, std::function<void()> onTap);
    ~BtnItem() override;
    std::string className() const override { return "BtnItem"; }

    // Home position: the base point less the picture's size; placed there with alpha 0.
    void init(double baseX, double baseY);
    // The width of "sizemc" when the picture holds one, else the picture's.
    double getWidth() const;
    double getHeight() const;
    // To home + (dx, dy) at alpha 1, taking over any running move.
    void fly(double dx, double dy);
    // Home at alpha 0, taking over any running move.
    void back();
    void showAninLight();
    void hideAninLight();

    double homeX() const { return _homeX; }
    double homeY() const { return _homeY; }
    const platform::display::DisplayObjectPtr& skin() const { return _skin; }
    BgButton* button() const { return _button.get(); }
    // A named part of the sprite, or none.
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    void dispose() override;

private:
    void moveTo(double x, double y, double alpha);

    platform::display::DisplayObjectPtr _skin;
    std::shared_ptr<BgButton> _button;
    double _homeX = 0;
    double _homeY = 0;
};

}  // namespace zentrove
