#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

class BgButton;

// The round switcher of the fly-out menu: a hub button (press scale 1, no tap
// action of its own) on the sprite "spr_ms_menubtn". Every press (the press itself, not
// the release) turns its picture once round, flips the open flag and fires
// "menuClick" on the switcher; "menulight" shows while the menu is closed.
class MenuBtn : public platform::gpu::GpuSprite {
public:
    static constexpr const char* MENU_CLICK = "menuClick";
    static constexpr const char* ART_NAME = "spr_ms_menubtn";
    static constexpr const char* BUTTON_NAME = "spr_ms_menu";
    static constexpr double TURN_SECONDS = 0.5;

    // skin: the switcher's sprite; it is renamed before the button is built.
    explicit MenuBtn(platform::display::DisplayObjectPtr skin);
    ~MenuBtn() override;
    std::string className() const override { return "MenuBtn"; }

    // Open flag up, light hidden.
    void setMenuOpen();
    bool openMenu() const { return _open; }
    // The turning picture.
    const platform::display::DisplayObjectPtr& picture() const { return _picture; }
    platform::display::DisplayObjectPtr light() const;
    const platform::display::DisplayObjectPtr& skin() const { return _skin; }
    BgButton* button() const { return _button.get(); }
    void dispose() override;

private:
    void onPress(platform::Event& e);

    platform::display::DisplayObjectPtr _skin;
    platform::display::DisplayObjectPtr _picture;
    std::shared_ptr<BgButton> _button;
    bool _open = false;
    double _restRotation = 0;  // where the last turn ends
    platform::Listener _press;
};

}  // namespace zentrove
