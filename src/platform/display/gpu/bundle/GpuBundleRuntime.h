#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zentrove::platform::gpu {

// The process-wide side of the GPU bundle runtime: the root it works under,
// the component table (name key to class) and the class that button entries
// become. A component entry takes the class of the registered key that
// begins its name (the longest such key).
class GpuBundleRuntime {
public:
    using ComponentFactory = std::function<display::DisplayObjectPtr()>;
    // skin: the sprite drawn from the entry; classLink: the entry's name.
    using ButtonFactory =
        std::function<display::DisplayObjectPtr(const display::DisplayObjectPtr& skin, const std::string& classLink)>;

    static void init(const display::DisplayObjectPtr& root);
    static display::DisplayObjectPtr root();
    static bool initialized();

    static void registerComponent(const std::string& key, ComponentFactory factory);
    static void unregisterComponent(const std::string& key);
    // The key that begins the name, or "".
    static std::string componentKeyFor(const std::string& entryName);
    static display::DisplayObjectPtr createComponent(const std::string& key);
    static std::vector<std::string> componentKeys();

    // None: the UI kit's own button with the skin as its default icon.
    static void setButtonFactory(ButtonFactory factory);
    static display::DisplayObjectPtr createButton(const display::DisplayObjectPtr& skin, const std::string& classLink);

    // Back to nothing registered (tests).
    static void reset();
};

}  // namespace zentrove::platform::gpu
