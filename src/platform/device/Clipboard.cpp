#include "platform/device/Clipboard.h"

#include <SDL.h>

#include "platform/Diagnostics.h"

namespace zentrove::platform {

void Clipboard::setText(const std::string& text) {
    _kept = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        notice(std::string("clipboard: ") + SDL_GetError());
    }
}

std::string Clipboard::text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return _kept;
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    // Video drivers without a clipboard give nothing back; the kept copy stands in.
    return out.empty() ? _kept : out;
}

void Clipboard::reset() { _kept.clear(); }

}  // namespace zentrove::platform
