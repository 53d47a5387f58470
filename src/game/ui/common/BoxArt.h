#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace zentrove {

// What the common boxes share of their art.
class BoxArt {
public:
    // The common boxes' art comes from this bundle, loaded by the login and loading screens.
    static constexpr const char* BUNDLE = "msgbox.bundle";

    // A new instance of the art class, or none (logged) when the bundle lacks it.
    static platform::display::DisplayObjectPtr make(const std::string& linkage);
    // A named child of the art, or none.
    static platform::display::DisplayObjectPtr child(const platform::display::DisplayObjectPtr& art,
                                                     const std::string& name);
    static platform::display::TextField* text(const platform::display::DisplayObjectPtr& art, const std::string& name);
    // Puts the text in with the embedded font and lets the field size around its centre.
    static void fill(platform::display::TextField& tf, const std::string& text);
    // The popup layer of the classic root, or none before the engine started.
    static platform::display::DisplayObjectContainer* popupLayer();
};

}  // namespace zentrove
