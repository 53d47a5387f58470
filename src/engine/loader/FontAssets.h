#pragma once
#include <string>

namespace zentrove {

// The one embedded font ("fzltdhk"): here a TrueType file on disk, named by
// the setting "display.font" (the platform's default font file without it).
class FontAssets {
public:
    // The font file the engine registers under the application's font name.
    static std::string fzltdhk();
};

}  // namespace zentrove
