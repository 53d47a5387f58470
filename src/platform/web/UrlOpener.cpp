/*
 * Either records an address or hands it to SDL, deciding afresh on each open() from the current
 * runtime and its settings. Recorded addresses collect in one list for the whole process until
 * reset() empties it.
 */
#include "platform/web/UrlOpener.h"

#include <SDL.h>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

namespace zentrove::platform::web {

namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

bool UrlOpener::recording() {
    Runtime* rt = Runtime::current();
    const bool windowed = rt && rt->window() != nullptr;
    const std::string mode =
        rt ? rt->settings().getString("platform.openUrl", windowed ? "system" : "record") : "record";
    // Any value but "system" means recording, so a misspelt setting starts no browser, and neither
    // does a call without a runtime.
    return mode != "system";
}

bool UrlOpener::open(const std::string& url) {
    if (url.empty()) return false;
    if (recording()) {
        store().push_back(url);
        notice("url opener: recorded " + url + " (stands in for the system handler; no browser is started)");
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        notice("url opener: the system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& UrlOpener::recorded() { return store(); }

void UrlOpener::reset() { store().clear(); }

}  // namespace zentrove::platform::web
