/*
 * Opens fonts on demand and keeps them in one registry for the whole process. A name is resolved
 * to a file first, and open fonts are cached by file and size, so names sharing a file share the
 * font. The cache owns the fonts: pointers from get are dead after shutdown or reset.
 */
#include "platform/display/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/Diagnostics.h"

namespace zentrove::platform::display {

namespace {
struct Registry {
    std::string defaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::map<std::string, std::string> embedded;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::map<std::string, bool> failed;
    bool ttf = false;
};
Registry& reg() {
    static Registry r;
    return r;
}

// Decodes one UTF-8 character; bad bytes give U+FFFD and move on by one.
uint32_t nextChar(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so 3 bytes.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds 6 bits: E4 B8 AD builds 4, 0x138, then 0x4E2D.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}
}  // namespace

void Fonts::setDefaultFile(const std::string& path) { reg().defaultFile = path; }
const std::string& Fonts::defaultFile() { return reg().defaultFile; }
void Fonts::registerFont(const std::string& name, const std::string& path) { reg().embedded[name] = path; }
bool Fonts::isEmbedded(const std::string& name) { return reg().embedded.contains(name); }

TTF_Font* Fonts::get(const std::string& name, int size) {
    Registry& r = reg();
    if (size < 1) size = 1;
    if (size > 512) size = 512;
    auto it = r.embedded.find(name);
    const std::string& file = it != r.embedded.end() ? it->second : r.defaultFile;
    auto key = std::make_pair(file, size);
    if (auto o = r.open.find(key); o != r.open.end()) return o->second;
    // Failure is remembered per file, not per size, so a file that will not open is reported once
    // instead of at each drawing.
    if (r.failed.contains(file)) return nullptr;
    if (!r.ttf) {
        if (TTF_Init() != 0) {
            notice(std::string("text drawing unavailable: ") + TTF_GetError());
            r.failed[file] = true;
            return nullptr;
        }
        r.ttf = true;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        notice("cannot open the font " + file + ": " + TTF_GetError());
        r.failed[file] = true;
        return nullptr;
    }
    r.open[key] = f;
    return f;
}

bool Fonts::hasGlyphs(const std::string& name, const std::string& text) {
    TTF_Font* f = get(name, 12);
    if (!f) return false;
    for (size_t i = 0; i < text.size();) {
        if (!TTF_GlyphIsProvided32(f, nextChar(text, i))) return false;
    }
    return true;
}

void Fonts::shutdown() {
    Registry& r = reg();
    for (auto& [k, f] : r.open) TTF_CloseFont(f);
    r.open.clear();
    // Forgetting failures lets a later get try those files again.
    r.failed.clear();
    if (r.ttf) TTF_Quit();
    r.ttf = false;
}

void Fonts::reset() {
    shutdown();
    reg().embedded.clear();
}

}  // namespace zentrove::platform::display
