/*
 * Takes the font file's path from the settings, or the platform's default when there is no
 * runtime.
 */
#include "engine/loader/FontAssets.h"

#include "platform/Runtime.h"
#include "platform/display/Fonts.h"

namespace zentrove {

std::string FontAssets::fzltdhk() {
    const std::string fallback = platform::display::Fonts::defaultFile();
    if (auto* rt = platform::Runtime::current()) return rt->settings().getString("display.font", fallback);
    return fallback;
}

}  // namespace zentrove
