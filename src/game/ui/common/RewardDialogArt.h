#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"

namespace zentrove {

// What the reward dialogs share: their art of "msgbox.bundle", its named
// parts, texts by key and the black backdrop of the design space.
class RewardDialogArt {
public:
    static constexpr const char* BUNDLE = "msgbox.bundle";

    // A new instance of the class, or an empty sprite with a logged error when the bundle lacks it.
    static platform::display::DisplayObjectPtr create(const std::string& className);
    // A named descendant (breadth of each level first); none when absent.
    static platform::display::DisplayObjectPtr part(const platform::display::DisplayObjectPtr& root,
                                                    const std::string& path);
    static platform::display::TextFieldPtr text(const platform::display::DisplayObjectPtr& root,
                                                const std::string& path);
    // Sets the text in the embedded font; nothing when there is no field.
    static void setText(const platform::display::TextFieldPtr& tf, const std::string& text);
    // The key's text; the empty text, logged, for a key without one.
    static std::string lang(const std::string& key, const Json& params = nullptr);
    // The panel's msg gets the text, sizes about its centre and is centred on the panel's background.
    static void showCentredText(const platform::display::DisplayObjectPtr& panel, const std::string& text);
    // 960 x 640, black at alpha 0.6.
    static platform::display::DisplayObjectPtr backdrop();
    // Number of characters (code points) of a UTF-8 text.
    static size_t characters(const std::string& text);
};

}  // namespace zentrove
