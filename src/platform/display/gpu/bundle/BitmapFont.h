#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {
class RenderContext;
}

namespace zentrove::platform::gpu {

// A font of pictures: one texture per character, each with its offset and
// advance, at a design size and line height. Fonts are registered by name;
// GPU text fields whose font name is a registered bitmap font draw with it.
class BitmapFont {
public:
    struct Glyph {
        std::shared_ptr<display::Texture> texture;
        double xOffset = 0, yOffset = 0, xAdvance = 0;
    };
    BitmapFont(std::string name, std::shared_ptr<display::Texture> page, double size, double lineHeight);

    const std::string& name() const { return _name; }
    const std::shared_ptr<display::Texture>& page() const { return _page; }
    double size() const { return _size; }
    double lineHeight() const { return _lineHeight; }
    // A negative advance takes the texture's width.
    void addChar(uint32_t code, std::shared_ptr<display::Texture> texture, double xOffset = 0, double yOffset = 0,
                 double xAdvance = -1);
    const Glyph* glyph(uint32_t code) const;
    // Width of one line of text at fontSize (characters without a glyph take no room).
    double lineWidth(const std::string& utf8, double fontSize) const;
    // Draws the text in the box (0, 0, w, h), lines split at "\n".
    void draw(display::RenderContext& rc, const std::string& utf8, double w, double h, double fontSize,
              const std::string& hAlign, const std::string& vAlign, uint32_t tint, const display::Matrix& m,
              double alpha) const;

    static void registerFont(const std::shared_ptr<BitmapFont>& font);
    // Only when the font registered under that name is this one.
    static void unregisterFont(const BitmapFont* font);
    static std::shared_ptr<BitmapFont> get(const std::string& name);

private:
    std::string _name;
    std::shared_ptr<display::Texture> _page;
    double _size, _lineHeight;
    std::map<uint32_t, Glyph> _glyphs;
};

}  // namespace zentrove::platform::gpu
