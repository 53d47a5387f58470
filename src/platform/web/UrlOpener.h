#pragma once
#include <string>
#include <vector>

namespace zentrove::platform::web {

// Opens an address with the system's own handler (a browser, a store
// application). The setting "platform.openUrl" chooses: "system" hands the
// address to SDL_OpenURL, "record" only keeps it (tests, headless runs, where
// no browser may start). Without the setting: "system" when a window is open,
// else "record".
class UrlOpener {
public:
    // Gives false when the address is empty or the system refused it.
    static bool open(const std::string& url);
    // Whether addresses are only recorded now.
    static bool recording();
    // The addresses recorded so far, oldest first.
    static const std::vector<std::string>& recorded();
    static void reset();
};

}  // namespace zentrove::platform::web
