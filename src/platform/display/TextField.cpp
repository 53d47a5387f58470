/*
 * Lays out text with SDL_ttf into one cached texture and draws that inside the field's box.
 * Setters that affect the look drop the cache, and layout rebuilds it when a size is asked for,
 * the box is fitted or the field is drawn. Plain text in one format is wrapped by SDL_ttf itself,
 * while HTML or an applied format goes through layoutRuns, which breaks and places the pieces
 * here. Typing reaches the focused field through a listener on the runtime's SDL events and ends
 * in setText like any other change.
 */
#include "platform/display/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Fonts.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"
#include "platform/text/Utf8.h"

namespace zentrove::platform::display {

const PropertyTable& TextField::classProperties() {
    // Built once, on the first call, and chained to the table of DisplayObject. The two measured
    // sizes have no setter, which makes them read-only.
    static const PropertyTable table = [] {
        PropertyTable t(&DisplayObject::classProperties());
        using T = TextField;
        t.text<T>("text", &T::text, &T::setText)
            .text<T>("font", &T::font, &T::setFont)
            .number<T>("size", &T::size, &T::setSize)
            .number<T>("textColor", &T::textColor, &T::setTextColor)
            .text<T>("align", &T::align, &T::setAlign)
            .text<T>("autoSize", &T::autoSize, &T::setAutoSize)
            .boolean<T>("wordWrap", &T::wordWrap, &T::setWordWrap)
            .boolean<T>("bold", &T::bold, &T::setBold)
            .text<T>("type", &T::type, &T::setType)
            .text<T>("htmlText", &T::htmlText, &T::setHtmlText)
            .boolean<T>("embedFonts", &T::embedFonts, &T::setEmbedFonts)
            .number<T>("textWidth", &T::textWidth)
            .number<T>("textHeight", &T::textHeight);
        return t;
    }();
    return table;
}

namespace {
// The one field that has the focus, or null. It is a plain pointer, so a field must take itself
// out before it dies.
TextField* g_focused = nullptr;
}  // namespace

TextField::TextField() {
    _offStage = listener([this] { clearFocus(); });
    addEventListener(DisplayEvents::REMOVED_FROM_STAGE, _offStage);
}

// The SDL listener captures this, so it has to be gone before the field is. It is removed only
// while the runtime it was added to is still the current one. No FOCUS_OUT is dispatched from
// here.
TextField::~TextField() {
    if (g_focused == this) {
        g_focused = nullptr;
        SDL_StopTextInput();
    }
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
}

TextField* TextField::focused() { return g_focused; }

void TextField::setFocus() {
    if (g_focused == this || _type != "input") return;
    // The other field gives up its listener and announces FOCUS_OUT before this one is recorded as
    // focused.
    if (g_focused) g_focused->clearFocus();
    g_focused = this;
    if (Runtime* rt = Runtime::current()) {
        _listeningOn = rt;
        _sdlListener = rt->addSdlListener([this](const SDL_Event& e) { takeTyping(e); });
    }
    SDL_StartTextInput();
    dispatchEventWith(FOCUS_IN);
}

// The focus and the listener are given up before FOCUS_OUT goes out, so a handler finds no focused
// field and a nested call returns at once.
void TextField::clearFocus() {
    if (g_focused != this) return;
    g_focused = nullptr;
    SDL_StopTextInput();
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
    _listeningOn = nullptr;
    dispatchEventWith(FOCUS_OUT);
}

void TextField::takeTyping(const SDL_Event& e) {
    if (g_focused != this) return;
    if (e.type == SDL_TEXTINPUT) {
        std::string typed = e.text.text;
        if (_maxChars > 0) {
            const size_t have = utf16Length(_text);
            // With a limit of 10 and 8 units held, the typed text is cut to fit the 2 that are
            // left. A full field takes nothing and announces no change.
            typed = have >= _maxChars ? std::string() : utf16Prefix(typed, _maxChars - have);
            if (typed.empty()) return;
        }
        // Goes through setText, so typing into a field with HTML or an applied format leaves plain
        // text in the default format.
        appendText(typed);
        dispatchEventWith(CHANGE, true);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE && !_text.empty()) {
        std::string t = _text;
        // Drops the last UTF-8 character whole.
        while (!t.empty()) {
            const auto c = static_cast<unsigned char>(t.back());
            t.pop_back();
            // Bytes of the form 10xxxxxx continue a character, so the loop stops after the first
            // other byte. For the bytes C3 A9 it removes A9, goes on, removes C3 and ends.
            if ((c & 0xC0) != 0x80) break;
        }
        setText(t);
        dispatchEventWith(CHANGE, true);
    }
}

// Drops the cached layout, then lets fitBox decide when to redo it: at once for an auto-sizing
// field, otherwise at the next measuring or drawing.
void TextField::invalidate() {
    _laidOut = false;
    _texture.reset();
    fitBox();
}

void TextField::setText(const std::string& t) {
    // The same text still counts as a change while HTML or an applied format is present, because
    // both have to be dropped.
    if (t == _text && !_html && _applied == TextFormat{}) return;
    _text = t;
    _html = false;
    _htmlSource.clear();
    _runs.clear();
    _applied = {};
    invalidate();
}

std::string TextField::htmlText() const { return _html ? _htmlSource : escapeHtmlText(_text); }

void TextField::setHtmlText(const std::string& html) {
    _html = true;
    _htmlSource = html;
    // The runs carry the formats, and _text keeps the same content without markup for text(), the
    // typing limit and the empty check in layout.
    _runs = parseHtmlText(html);
    _text = plainText(_runs);
    _applied = {};
    invalidate();
}

// Each value goes through its own setter and so meets the same checks and redraws as a direct
// call.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    if (f.font) setFont(*f.font);
    if (f.size) setSize(*f.size);
    if (f.color) setTextColor(*f.color);
    if (f.bold) setBold(*f.bold);
}

void TextField::setTextFormat(const TextFormat& f) {
    // Formats add up over calls: size 20 and then bold gives bold at 20. A size that is not above
    // 0 is removed after the merge, so the size from the tags or the default shows again.
    TextFormat merged = f.over(_applied);
    if (merged.size && !(*merged.size > 0)) merged.size.reset();
    if (merged == _applied) return;
    _applied = merged;
    invalidate();
}

void TextField::setEmbedFonts(bool e) {
    if (e == _embedFonts) return;
    _embedFonts = e;
    invalidate();
}

std::string TextField::drawnFont(const std::string& face) const {
    // Without embedded glyphs a face never reaches the registered files.
    return _embedFonts ? face : std::string("_sans");
}
void TextField::setFont(const std::string& f) {
    if (f == _font) return;
    _font = f;
    invalidate();
}
void TextField::setSize(double s) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(s > 0)) return;
    // A size from outside may be absurd; the font loader takes sizes a screen can show.
    s = std::min(s, 512.0);
    if (s == _size) return;
    _size = s;
    invalidate();
}
void TextField::setTextColor(double rgb) {
    // The step through int64_t lets a negative number wrap instead of being converted straight to
    // unsigned: -1 becomes 0xFFFFFF.
    auto c = static_cast<uint32_t>(static_cast<int64_t>(rgb)) & 0xFFFFFF;
    if (c == _color) return;
    _color = c;
    // Drawn again in the new colour; the size stays.
    _laidOut = false;
    _texture.reset();
}
void TextField::setAlign(const std::string& a) {
    if (a == _align) return;
    _align = a;
    invalidate();
}
// The mode changes only how the box follows the text, so an existing layout stays valid.
void TextField::setAutoSize(const std::string& a) {
    _autoSize = a;
    fitBox();
}
void TextField::setWordWrap(bool w) {
    if (w == _wordWrap) return;
    _wordWrap = w;
    invalidate();
}
void TextField::setBold(bool b) {
    if (b == _bold) return;
    _bold = b;
    invalidate();
}

// The wrap width comes from _boxW, so the layout is dropped. An auto-sizing field without word
// wrap goes straight back to the width of its text.
void TextField::setWidth(double w) {
    if (w < 0) w = 0;
    _boxW = w;
    _laidOut = false;
    _texture.reset();
    fitBox();
}
// The height plays no part in the layout and nothing is refitted here, so an auto-sizing field
// keeps this height until the next fitBox.
void TextField::setHeight(double h) { _boxH = h < 0 ? 0 : h; }

void TextField::layout() const {
    if (_laidOut) return;
    // Set before the work, so a font that cannot be had or a failed rendering is not tried again
    // at each draw, only after something drops the layout.
    _laidOut = true;
    _textW = _textH = 0;
    _lines = 0;
    _texture.reset();
    if (_text.empty()) return;
    if (_html || !(_applied == TextFormat{})) {
        layoutRuns();
        return;
    }
    TTF_Font* f = Fonts::get(drawnFont(_font), static_cast<int>(std::lround(_size)));
    if (!f) return;
    TTF_SetFontStyle(f, _bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f, _align == "center"  ? TTF_WRAPPED_ALIGN_CENTER
                               : _align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color c{static_cast<Uint8>((_color >> 16) & 0xFF), static_cast<Uint8>((_color >> 8) & 0xFF),
                static_cast<Uint8>(_color & 0xFF), 255};
    // A box 100 wide leaves 96 between the gutters. The minimum is 1 because a width of 0 tells
    // SDL_ttf to break at newlines only.
    int wrap = _wordWrap ? std::max(1, static_cast<int>(_boxW) - 2 * GUTTER) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, _text.c_str(), c, static_cast<Uint32>(wrap));
    // The font comes from Fonts and is not the field's own, so the style is put back for whoever
    // uses it next.
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    if (!s) return;
    _textW = s->w;
    _textH = s->h;
    int skip = TTF_FontLineSkip(f);
    // The count is worked back from the height: 45 pixels with a line skip of 15 gives 3 lines.
    // Rounding absorbs a last line that differs a little from the skip.
    _lines = skip > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<double>(s->h) / skip))) : 1;
    _texture = Texture::fromSurface(s);
}

namespace {

// A stretch of a line in one format: a word, a run of spaces or one wide character.
struct Chunk {
    std::string text;
    TTF_Font* font = nullptr;
    bool bold = false;
    uint32_t color = 0;
    int w = 0;
    bool space = false;
};

struct Line {
    std::vector<Chunk> chunks;
    // Ascent and height are the largest among the fonts on the line, so mixed sizes share one
    // baseline.
    int w = 0, ascent = 0, height = 0;
};

bool breaksAfter(uint32_t cp) { return cp >= 0x2E80; }  // CJK and beyond: a line may break after any

// Measures in the style the text will be drawn in, since bold can change the width. Text that
// cannot be measured counts as 0 wide.
int measure(TTF_Font* f, bool bold, const std::string& t) {
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, t.c_str(), &w, &h) != 0) w = 0;
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    return w;
}

// Cuts text at spaces and after wide characters.
std::vector<std::pair<std::string, bool>> words(const std::string& t) {
    // Each entry is a piece and whether it is spaces. A wide character closes the piece it stands
    // in, so "ab", a CJK character and "c" give two pieces, the first with the CJK character at
    // its end.
    std::vector<std::pair<std::string, bool>> out;
    std::string cur;
    bool curSpace = false;
    auto push = [&] {
        if (!cur.empty()) out.emplace_back(cur, curSpace);
        cur.clear();
    };
    const auto* p = reinterpret_cast<const uint8_t*>(t.data());
    size_t i = 0;
    while (i < t.size()) {
        size_t start = i;
        std::optional<uint32_t> cp = nextUtf8(p, t.size(), i);
        std::string ch = t.substr(start, i - start);
        bool space = ch == " ";
        if (!cur.empty() && space != curSpace) push();
        curSpace = space;
        // Bytes that do not decode are replaced by U+FFFD, so the pieces handed to SDL_ttf stay
        // valid UTF-8.
        cur += cp ? ch : std::string("\xEF\xBF\xBD");
        if (cp && breaksAfter(*cp)) push();
    }
    push();
    return out;
}

}  // namespace

// Works in three steps: cut the runs into chunks and fill lines with them, take the total size
// from the lines, then draw each chunk into one surface. The surface can only be made once all
// lines are known.
void TextField::layoutRuns() const {
    std::vector<Line> lines(1);
    const int wrap = _wordWrap ? std::max(1, static_cast<int>(_boxW) - 2 * GUTTER) : 0;
    const TextFormat base = defaultTextFormat();
    auto lineMetrics = [](Line& l, TTF_Font* f) {
        l.ascent = std::max(l.ascent, TTF_FontAscent(f));
        l.height = std::max(l.height, TTF_FontLineSkip(f));
    };
    // The latest font that could be had, beginning with the field's own. It gives a line its
    // height when the run before a break has no font.
    TTF_Font* lastFont = Fonts::get(drawnFont(_font), static_cast<int>(std::lround(_size)));
    // Plain text with an applied format: one run per line.
    std::vector<TextRun> plainRuns;
    if (!_html) {
        size_t start = 0;
        for (size_t nl; (nl = _text.find('\n', start)) != std::string::npos; start = nl + 1)
            plainRuns.push_back({_text.substr(start, nl - start), {}, true});
        plainRuns.push_back({_text.substr(start), {}, false});
    }
    for (const TextRun& run : _html ? _runs : plainRuns) {
        // The applied format wins over the tags, and the tags over the defaults. With default size
        // 12, a tag of 18 and an applied colour, the run is drawn at 18 in the applied colour.
        TextFormat f = _applied.over(run.format.over(base));
        // Sizes from tags or an applied format have not passed through setSize, so they are
        // limited here.
        TTF_Font* font = Fonts::get(drawnFont(f.font.value_or(_font)),
                                    static_cast<int>(std::lround(std::clamp(f.size.value_or(_size), 1.0, 512.0))));
        if (font) {
            lastFont = font;
            lineMetrics(lines.back(), font);
            for (auto& [word, space] : words(run.text)) {
                Chunk chunk{word, font, f.bold.value_or(false), f.color.value_or(_color) & 0xFFFFFF, 0, space};
                chunk.w = measure(font, chunk.bold, word);
                Line* l = &lines.back();
                // With wrap 96, a word of 60, a space of 5 and a word of 40 reach 105: the space
                // is dropped and the second word opens a new line. A word wider than the box stays
                // whole on its own line, and spaces do not cause a wrap.
                if (wrap > 0 && !space && l->w > 0 && l->w + chunk.w > wrap) {
                    // Spaces at the end of a wrapped line take no room.
                    while (!l->chunks.empty() && l->chunks.back().space) {
                        l->w -= l->chunks.back().w;
                        l->chunks.pop_back();
                    }
                    lines.emplace_back();
                    // Adding a line may have moved the vector's contents, so the old pointer must
                    // not be used any more.
                    l = &lines.back();
                    lineMetrics(*l, font);
                }
                // While wrapping, spaces at the start of any line but the first are skipped, also
                // after a line break in the text.
                if (space && l->chunks.empty() && lines.size() > 1 && wrap > 0) continue;
                l->w += chunk.w;
                l->chunks.push_back(std::move(chunk));
            }
        }
        if (run.lineBreak) {
            if (lastFont) lineMetrics(lines.back(), lastFont);
            lines.emplace_back();
        }
    }
    // A break at the very end opens no line of its own.
    if (lines.size() > 1 && lines.back().chunks.empty()) lines.pop_back();
    int w = 0, h = 0;
    for (const Line& l : lines) {
        w = std::max(w, l.w);
        h += l.height;
    }
    _lines = static_cast<int>(lines.size());
    // Without any width there is nothing to draw, yet the height of the empty lines is still
    // reported.
    if (w <= 0 || h <= 0) {
        _textW = 0;
        _textH = h;
        return;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return;
    SDL_FillRect(out, nullptr, 0);
    int y = 0;
    for (const Line& l : lines) {
        // In a text 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        int x = _align == "center" ? (w - l.w) / 2 : _align == "right" ? w - l.w : 0;
        for (const Chunk& p : l.chunks) {
            if (!p.space) {
                TTF_SetFontStyle(p.font, p.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
                SDL_Color c{static_cast<Uint8>((p.color >> 16) & 0xFF), static_cast<Uint8>((p.color >> 8) & 0xFF),
                            static_cast<Uint8>(p.color & 0xFF), 255};
                if (SDL_Surface* g = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c)) {
                    // Chunks do not overlap: copied as they are, edges keep their colour.
                    SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
                    // Lowers smaller fonts to the common baseline: with a line ascent of 20 and a
                    // font ascent of 12, the chunk sits 8 pixels down.
                    SDL_Rect dst{x, y + l.ascent - TTF_FontAscent(p.font), g->w, g->h};
                    SDL_BlitSurface(g, nullptr, out, &dst);
                    SDL_FreeSurface(g);
                }
                TTF_SetFontStyle(p.font, TTF_STYLE_NORMAL);
            }
            x += p.w;
        }
        y += l.height;
    }
    _textW = w;
    _textH = h;
    // Hands the surface over; fromSurface keeps or frees it.
    _texture = Texture::fromSurface(out);
}

// Without word wrap the box takes the text's width and x moves to hold the anchor. When a box of
// 100 shrinks to 50, "center" moves x by 25 and "right" by 50. With word wrap the width stays and
// only the height follows.
void TextField::fitBox() {
    if (_autoSize == "none") return;
    layout();
    double w = _textW + 2 * GUTTER, h = _textH + 2 * GUTTER;
    if (!_wordWrap) {
        if (_autoSize == "center") {
            setX(x() + (_boxW - w) / 2);
        } else if (_autoSize == "right") {
            setX(x() + _boxW - w);
        }
        _boxW = w;
    }
    _boxH = h;
}

double TextField::textWidth() const {
    layout();
    return _textW;
}
double TextField::textHeight() const {
    layout();
    return _textH;
}
int TextField::numLines() const {
    layout();
    return _lines;
}

void TextField::drawContent(RenderContext& rc, const Matrix& m, double a) {
    layout();
    if (!_texture) return;
    double tx = GUTTER;
    // In a box of 100, text 40 wide starts at 2 on the left, 30 centred and 58 on the right.
    if (_align == "center") tx = (_boxW - _textW) / 2;
    if (_align == "right") tx = _boxW - GUTTER - _textW;
    // The clip is an upright rectangle, so a turned or skewed field is drawn without one.
    bool clip = m.isAxisAligned();
    if (clip) rc.pushClip(m.applyBounds({0, 0, _boxW, _boxH}));
    rc.drawTexture(*_texture, _textW, _textH, Matrix::translation(tx, GUTTER).then(m), a);
    if (clip) rc.popClip();
}

void TextField::hashContent(ContentHash& h) const {
    DisplayObject::hashContent(h);
    for (const auto& s : {_text, _font, _align, _autoSize, _htmlSource}) h.add(s);
    h.add(static_cast<uint64_t>(_html) << 1 | static_cast<uint64_t>(_embedFonts));
    if (_applied.font) h.add(*_applied.font);
    if (_applied.size) h.add(*_applied.size);
    // Bits 40 and 41 mark that a value is present, so an applied black or an applied "not bold"
    // differs from none at all.
    if (_applied.color) h.add(static_cast<uint64_t>(*_applied.color) | uint64_t{1} << 40);
    if (_applied.bold) h.add(static_cast<uint64_t>(*_applied.bold) | uint64_t{1} << 41);
    for (double v : {_size, _boxW, _boxH}) h.add(v);
    h.add(static_cast<uint64_t>(_color) << 2 | static_cast<uint64_t>(_wordWrap) << 1 | static_cast<uint64_t>(_bold));
}

// The layout still counts as done, so the field keeps its measured sizes but draws nothing until a
// change drops the layout.
void TextField::dispose() { _texture.reset(); }

}  // namespace zentrove::platform::display
