#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace zentrove::platform::display {

// TrueType fonts by name. Names registered as embedded map to a font file;
// every other name falls back to the default font file.
class Fonts {
public:
    static void setDefaultFile(const std::string& path);
    static const std::string& defaultFile();
    static void registerFont(const std::string& name, const std::string& path);
    static bool isEmbedded(const std::string& name);
    // The font at that pixel size, opened on first use; none when no file opens.
    static TTF_Font* get(const std::string& name, int size);
    // Whether the font has a glyph for every character of the UTF-8 text.
    static bool hasGlyphs(const std::string& name, const std::string& text);
    // Closes every font and the library.
    static void shutdown();
    // Forgets the embedded names too, as at program start.
    static void reset();
};

}  // namespace zentrove::platform::display
