/*
 * Turns UTF-8 text into textured quads and keeps the process-wide table of fonts by name. Both
 * measuring and drawing decode the text into code points and look each one up among the font's
 * glyphs, scaling every design measure by fontSize / _size. Drawing measures each line first,
 * because its start depends on its width. A font can be found by name only between registerFont
 * and unregisterFont.
 */
#include "platform/display/gpu/bundle/BitmapFont.h"

#include <vector>

#include "platform/display/RenderContext.h"

namespace zentrove::platform::gpu {

namespace {
// The function-local static is built on first use, so the table is ready whichever caller comes
// first.
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> r;
    return r;
}

// Decodes UTF-8 without rejecting anything: a byte that cannot start a sequence counts as a
// character of its own, and a sequence cut off by the end of the string yields the bits read so
// far.
std::vector<uint32_t> codes(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<uint8_t>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask strips the length marker from the lead byte. For C3 A9, len is 2, C3 & 1F gives
        // 3, and (3 << 6) | 29 gives E9, code 233.
        uint32_t code = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        out.push_back(code);
        i += len;
    }
    return out;
}
}  // namespace

BitmapFont::BitmapFont(std::string name, std::shared_ptr<display::Texture> page, double size, double lineHeight)
    : _name(std::move(name)),
      _page(std::move(page)),
      _size(size > 0 ? size : 12),
      _lineHeight(lineHeight > 0 ? lineHeight : _size) {}

void BitmapFont::addChar(uint32_t code, std::shared_ptr<display::Texture> texture, double xOffset, double yOffset,
                         double xAdvance) {
    if (!texture) return;
    // The width has to be read before the texture is moved into the glyph on the next line.
    double adv = xAdvance < 0 ? texture->width() : xAdvance;
    _glyphs[code] = Glyph{std::move(texture), xOffset, yOffset, adv};
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t code) const {
    auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::lineWidth(const std::string& utf8, double fontSize) const {
    double s = fontSize / _size, w = 0;
    for (uint32_t c : codes(utf8))
        if (const Glyph* g = glyph(c)) w += g->xAdvance * s;
    return w;
}

void BitmapFont::draw(display::RenderContext& rc, const std::string& utf8, double w, double h, double fontSize,
                      const std::string& hAlign, const std::string& vAlign, uint32_t tint, const display::Matrix& m,
                      double alpha) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // Running i up to and including size() closes the last line without a trailing newline; an
    // empty text gives one empty line.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        if (i == utf8.size() || utf8[i] == '\n') {
            lines.push_back(utf8.substr(start, i - start));
            start = i + 1;
        }
    }
    double s = fontSize / _size;
    double total = lines.size() * _lineHeight * s;
    // Other alignments than center and bottom start at the top. With size 12, line height 15,
    // fontSize 24 and two lines, s is 2 and total 60, so in a box 100 high centred text starts at
    // y 20. Text taller than the box gets a negative y.
    double y = vAlign == "center" ? (h - total) / 2 : vAlign == "bottom" ? h - total : 0;
    for (const auto& line : lines) {
        double lw = lineWidth(line, fontSize);
        double x = hAlign == "center" ? (w - lw) / 2 : hAlign == "right" ? w - lw : 0;
        for (uint32_t c : codes(line)) {
            const Glyph* g = glyph(c);
            if (!g) continue;
            // The glyph is placed in box coordinates first and then taken through m, so the
            // offsets scale and turn with the field.
            display::Matrix at = display::Matrix::translation(x + g->xOffset * s, y + g->yOffset * s).then(m);
            rc.drawTexture(*g->texture, g->texture->width() * s, g->texture->height() * s, at, alpha, tint);
            x += g->xAdvance * s;
        }
        y += _lineHeight * s;
    }
}

void BitmapFont::registerFont(const std::shared_ptr<BitmapFont>& font) {
    if (font) registry()[font->name()] = font;
}

void BitmapFont::unregisterFont(const BitmapFont* font) {
    if (!font) return;
    auto it = registry().find(font->name());
    // A later font may have taken the name over; comparing pointers keeps that one registered when
    // the earlier font goes.
    if (it != registry().end() && it->second.get() == font) registry().erase(it);
}

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace zentrove::platform::gpu
