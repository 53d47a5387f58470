#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// The toolkit the tutorial hints are drawn with. For now: the guide clips of
// "guidepig.bundle", built once per clip name and kept.
class GuideManager {
public:
    static constexpr const char* BUNDLE = "guidepig.bundle";

    static GuideManager& inst();
    // Drops the instance and its clips (tests).
    static void reset();

    // The cached clip of that clip name; null for an unknown name or missing art.
    platform::display::DisplayObjectPtr getGuideAsset(const std::string& guideName);

private:
    GuideManager() = default;
    std::map<std::string, platform::display::DisplayObjectPtr> _assets;
    platform::Listener _click;
};

}  // namespace zentrove
