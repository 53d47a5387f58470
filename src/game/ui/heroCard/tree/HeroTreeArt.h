#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zentrove {

namespace platform::display {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform::display

// The skill tree's art: its classes in "card_hero_upgrade.bundle" and the
// parts the views look up by name.
struct HeroTreeArt {
    static constexpr const char* BUNDLE = "card_hero_upgrade.bundle";

    // An instance of the class; none (and a log line) when the bundle lacks it.
    static platform::display::DisplayObjectPtr make(const std::string& className);
    // The named child of a container; a path "a/b" walks down.
    static platform::display::DisplayObjectPtr part(const platform::display::DisplayObjectPtr& art,
                                                    const std::string& path);
    static std::shared_ptr<platform::display::TextField> field(const platform::display::DisplayObjectPtr& art,
                                                               const std::string& path);
    static std::shared_ptr<platform::display::MovieClip> clip(const platform::display::DisplayObjectPtr& art,
                                                              const std::string& path);
    // Where the tree's dialogs go: the above layer of the running classic scene, else the root's.
    static platform::display::DisplayObjectContainer* dialogLayer();
};

}  // namespace zentrove
